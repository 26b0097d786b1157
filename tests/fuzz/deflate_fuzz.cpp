// The PNG writer's deflate, as a round trip: zlib and our own inflater
// inflate whatever we compress back to the same bytes.  The input is the data itself; its
// repeats, runs and noise drive the match finder.
#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/deflate.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::string stream = veldoria::ZlibCompress(input);
    std::string back(size + 1, '\0');
    uLongf length = static_cast<uLongf>(back.size());
    if (uncompress(reinterpret_cast<Bytef*>(back.data()), &length,
                   reinterpret_cast<const Bytef*>(stream.data()),
                   static_cast<uLong>(stream.size())) != Z_OK ||
        std::string_view(back.data(), length) != input) {
        std::abort();
    }
    // Our inflater reads it back too, and takes the input itself as a
    // stream, however damaged, without reading or writing out of bounds.
    if (veldoria::ZlibUncompress(stream, size) != input) std::abort();
    veldoria::ZlibUncompress(input, 1 << 16);
    return 0;
}
