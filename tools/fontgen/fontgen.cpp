// Renders the 256 glyphs of code page 437 from the pixel-exact TrueType fonts
// of Debian's fonts-pc package into the C++ tables of platform/font_data.cpp.
//
//   fontgen [FONT_DIR] OUTPUT
//
// FONT_DIR defaults to /usr/share/fonts/pc.  The output depends only on the
// font files, so running the tool again must give the committed file byte
// for byte.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Unicode code point of every code page 437 character.  Code 0 and 255 are
// blank cells; 1..31 and 127 are the PC's pictograms.
constexpr std::array<std::uint16_t, 256> kCp437 = {
    0x0000, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,  // 0
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,  // 8
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,  // 16
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,  // 24
    0x0020, 0x0021, 0x0022, 0x0023, 0x0024, 0x0025, 0x0026, 0x0027,  // 32
    0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F,  // 40
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037,  // 48
    0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F,  // 56
    0x0040, 0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047,  // 64
    0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F,  // 72
    0x0050, 0x0051, 0x0052, 0x0053, 0x0054, 0x0055, 0x0056, 0x0057,  // 80
    0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F,  // 88
    0x0060, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067,  // 96
    0x0068, 0x0069, 0x006A, 0x006B, 0x006C, 0x006D, 0x006E, 0x006F,  // 104
    0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077,  // 112
    0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x2302,  // 120
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 128
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,  // 136
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 144
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,  // 152
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // 160
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,  // 168
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // 176
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,  // 184
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // 192
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,  // 200
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // 208
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,  // 216
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // 224
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,  // 232
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // 240
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,  // 248
};

struct FaceSpec {
    const char* file;   // in the font directory
    const char* table;  // name of the generated array
    const char* function;
    int height;  // cell height in pixels
};

constexpr std::array<FaceSpec, 3> kFaces = {{
    {"Px_IBM_CGA.ttf", "kFont8Rows", "Font8", 8},
    {"Px_IBM_EGA8.ttf", "kFont14Rows", "Font14", 14},
    {"Px_IBM_VGA8.ttf", "kFont16Rows", "Font16", 16},
}};

void Check(FT_Error error, const std::string& what) {
    if (error)
        throw std::runtime_error(what + " failed (FreeType error " + std::to_string(error) + ")");
}

// Copies one monochrome bitmap into the glyph's cell rows.  The cell's top
// is the face's ascender; a glyph that would stick out of the 8 x height
// cell means the face is not pixel-exact at this size, and is refused.
void PlaceBitmap(const FT_GlyphSlot slot, int ascender, int height, std::uint8_t* rows,
                 const std::string& name) {
    const FT_Bitmap& bitmap = slot->bitmap;
    const int top = ascender - slot->bitmap_top;
    const int left = slot->bitmap_left;
    if (bitmap.rows == 0 || bitmap.width == 0) return;
    if (bitmap.pixel_mode != FT_PIXEL_MODE_MONO)
        throw std::runtime_error(name + ": not monochrome");
    if (left < 0 || top < 0 || left + static_cast<int>(bitmap.width) > 8 ||
        top + static_cast<int>(bitmap.rows) > height)
        throw std::runtime_error(name + ": glyph does not fit its cell");
    for (unsigned r = 0; r < bitmap.rows; ++r) {
        const unsigned char* line = bitmap.buffer + static_cast<std::ptrdiff_t>(r) * bitmap.pitch;
        for (unsigned c = 0; c < bitmap.width; ++c) {
            if (line[c / 8] & (0x80 >> (c % 8)))
                rows[top + static_cast<int>(r)] |=
                    static_cast<std::uint8_t>(0x80 >> (left + static_cast<int>(c)));
        }
    }
}

// All 256 glyphs of one face, height bytes each.
std::vector<std::uint8_t> RenderFace(FT_Library library, const std::string& path, int height) {
    FT_Face face = nullptr;
    Check(FT_New_Face(library, path.c_str(), 0, &face), "opening " + path);
    // One font pixel is 100 font units in these faces.
    const int pixelSize = face->units_per_EM / 100;
    const int ascender = face->ascender / 100;
    const int descender = -face->descender / 100;
    if (face->units_per_EM % 100 != 0 || ascender + descender != height) {
        FT_Done_Face(face);
        throw std::runtime_error(path + ": not a " + std::to_string(height) + "-pixel face");
    }
    Check(FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)), "sizing " + path);
    std::vector<std::uint8_t> rows(static_cast<std::size_t>(256) * height, 0);
    for (int code = 0; code < 256; ++code) {
        const FT_UInt index = FT_Get_Char_Index(face, kCp437[code]);
        if (index == 0) {
            // Only the blank cells may be missing from a face.
            if (code == 0 || code == 32 || code == 255) continue;
            throw std::runtime_error(path + ": no glyph for code " + std::to_string(code));
        }
        const std::string name = path + " code " + std::to_string(code);
        Check(FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO), name);
        if (face->glyph->advance.x != 8 * 64)
            throw std::runtime_error(name + ": not 8 pixels wide");
        PlaceBitmap(face->glyph, ascender, height, &rows[static_cast<std::size_t>(code) * height],
                    name);
    }
    FT_Done_Face(face);
    return rows;
}

void WriteTable(std::ostringstream& out, const FaceSpec& spec,
                const std::vector<std::uint8_t>& rows) {
    out << "constexpr std::uint8_t " << spec.table << "[256 * " << spec.height << "] = {\n";
    for (int code = 0; code < 256; ++code) {
        out << "    ";
        for (int r = 0; r < spec.height; ++r) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "0x%02X,",
                          rows[static_cast<std::size_t>(code) * spec.height + r]);
            out << hex << (r + 1 < spec.height ? " " : "");
        }
        out << "  // " << code << "\n";
    }
    out << "};\n\n";
}

std::string Generate(const std::string& fontDir) {
    FT_Library library = nullptr;
    Check(FT_Init_FreeType(&library), "starting FreeType");
    std::ostringstream out;
    out << "// Generated by tools/fontgen from the fonts of Debian's fonts-pc package\n"
           "// (Px_IBM_CGA.ttf, Px_IBM_EGA8.ttf, Px_IBM_VGA8.ttf; CC BY-SA 4.0, see\n"
           "// assets/fonts/).  Do not edit; regenerate with\n"
           "//   fontgen /usr/share/fonts/pc platform/font_data.cpp\n"
           "#include \"platform/font.h\"\n\n"
           "namespace veldoria {\n\nnamespace {\n\n"
           "// clang-format off\n";
    try {
        for (const FaceSpec& spec : kFaces)
            WriteTable(out, spec, RenderFace(library, fontDir + "/" + spec.file, spec.height));
    } catch (...) {
        FT_Done_FreeType(library);
        throw;
    }
    FT_Done_FreeType(library);
    out << "// clang-format on\n\n";
    for (const FaceSpec& spec : kFaces)
        out << "constexpr Font k" << spec.function << "{" << spec.height << ", " << spec.table
            << "};\n";
    out << "\n}  // namespace\n\n";
    for (const FaceSpec& spec : kFaces)
        out << "const Font& " << spec.function << "() {\n    return k" << spec.function << ";\n}\n";
    out << "\n}  // namespace veldoria\n";
    return out.str();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: fontgen [FONT_DIR] OUTPUT\n");
        return 2;
    }
    const std::string fontDir = argc == 3 ? argv[1] : "/usr/share/fonts/pc";
    const char* output = argv[argc - 1];
    try {
        const std::string text = Generate(fontDir);
        std::ofstream file(output, std::ios::binary | std::ios::trunc);
        file << text;
        file.close();
        if (!file) throw std::runtime_error(std::string("cannot write ") + output);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "fontgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
