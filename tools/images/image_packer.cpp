// Packs the pictures listed in data/images/catalogue.txt into run-length compressed images
// and writes them, back to back in one byte array, with the image catalogue, as C++.
//
//   image_packer SOURCE_ROOT CATALOGUE OUTPUT.cpp
//
// CATALOGUE is relative to SOURCE_ROOT; the picture files are relative to the catalogue's
// folder. Each line: id (a number, or splash1 / splash2), file, width, height, depth (1 or 4),
// run mask, run marker. The packer fails, naming the file, on a picture of the wrong size,
// on a colour that the picture's depth cannot hold, and when its packed form does not decode
// to the picture exactly.

#include <png.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Rgb {
  int red, green, blue;
};

// The 16 colours of the image files in nibble order (nibble n is shown in the palette
// colour given by the instrument's nibble table).
const Rgb NibbleRgb[16] = {
    {0, 0, 0},       {128, 0, 0},   {0, 128, 0},   {128, 128, 0},   {0, 0, 128},   {128, 0, 128},
    {0, 128, 128},   {0, 0, 0},     {128, 128, 128}, {255, 0, 0},   {0, 255, 0},   {255, 255, 0},
    {0, 0, 255},     {255, 0, 255}, {0, 255, 255}, {255, 255, 255},
};

struct CatalogueLine {
  int lineNumber = 0;
  std::string id;  // decimal image id, or splash1 / splash2
  std::string file;
  int width = 0;
  int height = 0;
  int depth = 0;
  int mask = 0;
  int marker = 0;
};

std::string catalogueName;

[[noreturn]] void Fail(const std::string& where, const std::string& message) {
  std::cerr << where << ": error: " << message << "\n";
  std::exit(1);
}

[[noreturn]] void FailAtLine(int line, const std::string& message) {
  Fail(catalogueName + ":" + std::to_string(line), message);
}

std::optional<int> ParseNumber(const std::string& text) {
  if (text.empty()) return std::nullopt;
  char* end = nullptr;
  const long value = std::strtol(text.c_str(), &end, 0);
  if (*end != '\0' || value < 0 || value > 65535) return std::nullopt;
  return static_cast<int>(value);
}

CatalogueLine ParseCatalogueLine(const std::string& text, int lineNumber) {
  std::istringstream in(text);
  std::vector<std::string> fields;
  for (std::string field; in >> field;) fields.push_back(field);
  if (fields.size() != 7) FailAtLine(lineNumber, "expected 7 fields: id file width height depth mask marker");
  CatalogueLine line;
  line.lineNumber = lineNumber;
  line.id = fields[0];
  line.file = fields[1];
  const char* names[] = {"width", "height", "depth", "mask", "marker"};
  int* targets[] = {&line.width, &line.height, &line.depth, &line.mask, &line.marker};
  for (int i = 0; i < 5; ++i) {
    const std::optional<int> value = ParseNumber(fields[2 + i]);
    if (!value) FailAtLine(lineNumber, std::string("bad ") + names[i] + " '" + fields[2 + i] + "'");
    *targets[i] = *value;
  }
  if (line.id != "splash1" && line.id != "splash2") {
    const std::optional<int> id = ParseNumber(line.id);
    if (!id || *id == 0) FailAtLine(lineNumber, "bad image id '" + line.id + "'");
  }
  if (line.width == 0 || line.height == 0 || line.height > 255)
    FailAtLine(lineNumber, "size must be 1..65535 x 1..255");
  if (line.depth != 1 && line.depth != 4) FailAtLine(lineNumber, "depth must be 1 or 4");
  if (line.mask != 0xE0 && line.mask != 0xC0) FailAtLine(lineNumber, "run mask must be 0xE0 or 0xC0");
  if ((line.marker & ~line.mask) != 0) FailAtLine(lineNumber, "run marker has bits outside the mask");
  return line;
}

std::vector<CatalogueLine> ReadCatalogue(const std::string& path) {
  std::ifstream in(path);
  if (!in) Fail(catalogueName, "cannot open");
  std::vector<CatalogueLine> lines;
  std::set<std::string> ids;
  int lineNumber = 0;
  for (std::string text; std::getline(in, text);) {
    ++lineNumber;
    const std::size_t hash = text.find('#');
    if (hash != std::string::npos) text.erase(hash);
    if (text.find_first_not_of(" \t\r") == std::string::npos) continue;
    CatalogueLine line = ParseCatalogueLine(text, lineNumber);
    if (!ids.insert(line.id).second) FailAtLine(lineNumber, "duplicate image id " + line.id);
    lines.push_back(line);
  }
  if (!ids.count("splash1") || !ids.count("splash2"))
    FailAtLine(lineNumber, "the catalogue must name splash1 and splash2");
  return lines;
}

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;  // 3 bytes per pixel
};

Picture ReadPng(const std::string& path, const std::string& name) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) Fail(name, image.message);
  image.format = PNG_FORMAT_RGB;
  Picture picture;
  picture.width = static_cast<int>(image.width);
  picture.height = static_cast<int>(image.height);
  picture.rgb.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, picture.rgb.data(), 0, nullptr)) Fail(name, image.message);
  return picture;
}

int NibbleOf(const std::uint8_t* rgb) {
  for (int n = 0; n < 16; ++n) {
    if (NibbleRgb[n].red == rgb[0] && NibbleRgb[n].green == rgb[1] && NibbleRgb[n].blue == rgb[2]) return n;
  }
  return -1;
}

std::string PixelPlace(int x, int y, const std::uint8_t* rgb) {
  char text[96];
  std::snprintf(text, sizeof text, "pixel (%d, %d) has colour #%02X%02X%02X", x, y, rgb[0], rgb[1], rgb[2]);
  return text;
}

// Rows of ceil(width / 8) or ceil(width / 2) bytes; unused bits at a row's end are 1s
// (not drawn) at one bit per pixel and white at four.
std::vector<std::uint8_t> Unpacked(const Picture& picture, int depth, const std::string& name) {
  std::vector<std::uint8_t> bytes;
  const int w = picture.width;
  for (int y = 0; y < picture.height; ++y) {
    const std::uint8_t* row = &picture.rgb[3 * static_cast<std::size_t>(y) * w];
    if (depth == 1) {
      for (int x0 = 0; x0 < w; x0 += 8) {
        std::uint8_t byte = 0xFF;
        for (int k = 0; k < 8 && x0 + k < w; ++k) {
          const std::uint8_t* p = row + 3 * (x0 + k);
          const int nibble = NibbleOf(p);
          if (nibble == 0) {
            byte &= static_cast<std::uint8_t>(~(0x80 >> k));
          } else if (nibble != 15) {
            Fail(name, PixelPlace(x0 + k, y, p) + "; a 1-bit picture is black and white only");
          }
        }
        bytes.push_back(byte);
      }
    } else {
      for (int x0 = 0; x0 < w; x0 += 2) {
        int pair[2] = {15, 15};
        for (int k = 0; k < 2 && x0 + k < w; ++k) {
          const std::uint8_t* p = row + 3 * (x0 + k);
          pair[k] = NibbleOf(p);
          if (pair[k] < 0) Fail(name, PixelPlace(x0 + k, y, p) + ", which is not in the palette");
        }
        bytes.push_back(static_cast<std::uint8_t>(pair[0] << 4 | pair[1]));
      }
    }
  }
  return bytes;
}

// A run header carries count - 1 in the bits outside the mask. A byte that looks like a
// header is coded as a run of one.
std::vector<std::uint8_t> Compress(const std::vector<std::uint8_t>& bytes, int mask, int marker) {
  const std::size_t longestRun = static_cast<std::size_t>(~mask & 0xFF) + 1;
  std::vector<std::uint8_t> stream;
  for (std::size_t i = 0; i < bytes.size();) {
    std::size_t run = 1;
    while (i + run < bytes.size() && run < longestRun && bytes[i + run] == bytes[i]) ++run;
    const bool looksLikeHeader = (bytes[i] & mask) == marker;
    if (run >= 2 || looksLikeHeader) {
      stream.push_back(static_cast<std::uint8_t>(marker | (run - 1)));
      stream.push_back(bytes[i]);
    } else {
      stream.push_back(bytes[i]);
    }
    i += run;
  }
  return stream;
}

// Decodes a stream independently of the encoder; the stream must end exactly after the
// last unpacked byte.
std::optional<std::vector<std::uint8_t>> Decompress(const std::vector<std::uint8_t>& stream,
                                                    std::size_t unpackedSize, int mask, int marker) {
  std::vector<std::uint8_t> bytes;
  std::size_t i = 0;
  while (bytes.size() < unpackedSize) {
    if (i >= stream.size()) return std::nullopt;
    const std::uint8_t b = stream[i++];
    if ((b & mask) != marker) {
      bytes.push_back(b);
      continue;
    }
    if (i >= stream.size()) return std::nullopt;
    const std::uint8_t value = stream[i++];
    bytes.insert(bytes.end(), static_cast<std::size_t>(b & ~mask) + 1, value);
  }
  if (i != stream.size() || bytes.size() != unpackedSize) return std::nullopt;
  return bytes;
}

std::vector<std::uint8_t> Header(const CatalogueLine& line) {
  return {static_cast<std::uint8_t>(line.width & 0xFF), static_cast<std::uint8_t>(line.width >> 8),
          static_cast<std::uint8_t>(line.height), 0,
          static_cast<std::uint8_t>(line.depth), 0,
          static_cast<std::uint8_t>(line.mask), static_cast<std::uint8_t>(line.marker)};
}

std::vector<std::uint8_t> PackPicture(const CatalogueLine& line, const std::string& folder,
                                      const std::string& folderName) {
  const std::string name = folderName + "/" + line.file;
  const Picture picture = ReadPng(folder + "/" + line.file, name);
  if (picture.width != line.width || picture.height != line.height) {
    Fail(name, "size is " + std::to_string(picture.width) + " x " + std::to_string(picture.height) +
                   ", the catalogue (line " + std::to_string(line.lineNumber) + ") says " +
                   std::to_string(line.width) + " x " + std::to_string(line.height));
  }
  const std::vector<std::uint8_t> bytes = Unpacked(picture, line.depth, name);
  const std::vector<std::uint8_t> stream = Compress(bytes, line.mask, line.marker);
  if (Decompress(stream, bytes.size(), line.mask, line.marker) != bytes)
    Fail(name, "the packed picture does not decode to the picture");
  std::vector<std::uint8_t> image = Header(line);
  image.insert(image.end(), stream.begin(), stream.end());
  return image;
}

std::string Hex(int value) {
  char text[8];
  std::snprintf(text, sizeof text, "0x%02X", value);
  return text;
}

void WriteOutput(const std::string& path, const std::vector<CatalogueLine>& lines,
                 const std::vector<std::vector<std::uint8_t>>& images) {
  std::ostringstream out;
  out << "// generated from " << catalogueName << " and its pictures by image_packer; do not edit\n"
      << "// options: run-length packed, literal headers coded as runs of one, one array back to back\n\n"
      << "#include \"gfx/image.h\"\n\n";
  std::map<std::string, std::size_t> offsets;
  std::map<std::string, std::size_t> sizes;
  std::vector<std::uint8_t> all;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    offsets[lines[i].id] = all.size();
    sizes[lines[i].id] = images[i].size();
    all.insert(all.end(), images[i].begin(), images[i].end());
  }
  out << "const std::uint8_t ImageData[] = {";
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::size_t start = offsets[lines[i].id];
    out << "\n    // " << lines[i].id << ": " << lines[i].file << ", " << lines[i].width << " x "
        << lines[i].height << ", depth " << lines[i].depth << ", mask " << Hex(lines[i].mask)
        << ", marker " << Hex(lines[i].marker) << ", offset " << start << ", " << images[i].size()
        << " bytes";
    for (std::size_t k = 0; k < images[i].size(); ++k) {
      if (k % 16 == 0) out << "\n   ";
      out << " " << Hex(images[i][k]) << ",";
    }
  }
  out << "\n};\n\nconst std::uint32_t ImageDataSize = " << all.size() << ";\n\n";
  out << "const ImageCatalogueEntry ImageCatalogue[] = {\n";
  for (const CatalogueLine& line : lines) {
    if (line.id.rfind("splash", 0) == 0) continue;
    out << "    {" << line.id << ", {ImageData + " << offsets[line.id] << ", " << sizes[line.id] << "}},\n";
  }
  out << "    {0, {nullptr, 0}},\n};\n\n";
  for (const char* splash : {"splash1", "splash2"}) {
    out << "const Image Splash" << (splash[6] == '1' ? "Image1" : "Image2") << " = {ImageData + "
        << offsets[splash] << ", " << sizes[splash] << "};\n";
  }
  std::ofstream file(path);
  file << out.str();
  if (!file) Fail(path, "cannot write");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: image_packer SOURCE_ROOT CATALOGUE OUTPUT.cpp\n";
    return 2;
  }
  const std::string root = argv[1];
  catalogueName = argv[2];
  const std::string folderName = catalogueName.substr(0, catalogueName.find_last_of('/'));
  const std::vector<CatalogueLine> lines = ReadCatalogue(root + "/" + catalogueName);
  std::vector<std::vector<std::uint8_t>> images;
  for (const CatalogueLine& line : lines) images.push_back(PackPicture(line, root + "/" + folderName, folderName));
  WriteOutput(argv[3], lines, images);
  return 0;
}
