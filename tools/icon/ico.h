// Windows icon files (.ico): the program's icon in Explorer, the Start menu
// and the installer, several sizes in one file.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace veldoria::desktop {

// One image of an icon: its width and height in pixels (1 to 256) and the
// bytes of a PNG of that size.
struct IcoImage {
    int size = 0;
    std::string png;
};

// The bytes of an .ico file holding the images in this order, each stored
// as its PNG (as Windows reads them since Vista); nothing when there are no
// images or more than the format counts, or a size outside 1 to 256.
std::optional<std::string> IcoFile(const std::vector<IcoImage>& images);

}  // namespace veldoria::desktop
