/*
 * Tells from a file's bytes what kind of binary it is, without loading it. ReadLibraryFileFormat
 * reads the leading bytes and chooses the ELF or PE reader by signature; these fill in machine,
 * bit width and whether it is a library. An ELF file whose header was understood is then checked
 * against its real size. Trouble is reported as text in the problem field rather than thrown.
 */
#include "device/library_file.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <vector>

namespace korvel {

namespace {

// Enough for a PE file's headers wherever its DOS stub puts them, and for any ELF header.
constexpr std::size_t kHeaderBytes = 4096;

// Assembles a little-endian number from its highest byte down, so the bytes 4c 01 give 0x014c. The
// caller must make sure that at + size lies within the vector.
uint64_t Little(const std::vector<unsigned char>& bytes, std::size_t at, std::size_t size) {
    uint64_t value = 0;
    for (std::size_t i = size; i-- > 0;) value = value << 8 | bytes[at + i];
    return value;
}

std::vector<unsigned char> ReadAt(std::ifstream& file, uint64_t offset, std::size_t size) {
    std::vector<unsigned char> bytes(size);
    // A file shorter than the header buffer leaves the stream in a failed state after the first
    // read, and seekg would do nothing until that is cleared.
    file.clear();
    file.seekg(static_cast<std::streamoff>(offset));
    file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size));
    // The result shrinks to what was really read, so its size shows a short read.
    bytes.resize(static_cast<std::size_t>(file.gcount()));
    return bytes;
}

// The loader maps each segment from the file: one that reaches past its end, as in a cut-off
// download, would fault on first touch instead of failing to load.
std::string ElfTruncation(std::ifstream& file, const std::vector<unsigned char>& header,
                          uint64_t file_size, bool wide) {
    const uint64_t header_size = wide ? 64 : 52;
    if (header.size() < header_size) return "its ELF header is cut short";
    const uint64_t ph_offset = wide ? Little(header, 32, 8) : Little(header, 28, 4);
    const uint64_t sh_offset = wide ? Little(header, 40, 8) : Little(header, 32, 4);
    const std::size_t ph_size = Little(header, wide ? 54 : 42, 2);
    const std::size_t ph_count = Little(header, wide ? 56 : 44, 2);
    const uint64_t sh_size = Little(header, wide ? 58 : 46, 2);
    const uint64_t sh_count = Little(header, wide ? 60 : 48, 2);
    const std::size_t entry = wide ? 56 : 32;
    // Each offset is compared with the file size before it is subtracted, since the unsigned
    // difference would otherwise wrap to a huge number. The products cannot overflow, as both
    // factors are 16-bit values. Requiring ph_size to be at least a full entry keeps the field
    // reads in the loop inside their own entry.
    if (ph_size < entry || ph_offset > file_size || ph_count * ph_size > file_size - ph_offset ||
        (sh_count > 0 && (sh_offset > file_size || sh_count * sh_size > file_size - sh_offset))) {
        return "its headers point past the end of the file, which is cut short";
    }
    const std::vector<unsigned char> table = ReadAt(file, ph_offset, ph_count * ph_size);
    for (std::size_t i = 0; i < ph_count; ++i) {
        const std::size_t at = i * ph_size;
        constexpr uint64_t kLoadSegment = 1;
        // Only loadable segments are mapped from the file, so the extents of other entries do not
        // matter here.
        if (Little(table, at, 4) != kLoadSegment) continue;
        const uint64_t offset = wide ? Little(table, at + 8, 8) : Little(table, at + 4, 4);
        const uint64_t size = wide ? Little(table, at + 32, 8) : Little(table, at + 16, 4);
        // In a file of 1000 bytes, a segment at offset 900 with size 200 fails, because only 100
        // bytes remain.
        if (offset > file_size || size > file_size - offset) {
            return "a segment reaches past the end of the file, which is cut short";
        }
    }
    return {};
}

std::string MachineName(uint32_t code, bool pe) {
    struct Name {
        uint32_t elf;
        uint32_t pe;
        const char* name;
    };
    static constexpr std::array<Name, 5> kNames{{
        {3, 0x14c, "x86"},
        {62, 0x8664, "x86-64"},
        {183, 0xaa64, "ARM64"},
        {40, 0x1c4, "ARM"},
        {50, 0x200, "Itanium"},
    }};
    // The two formats number machines differently, so the flag selects the column: x86-64 is 62 in
    // ELF and 0x8664 in PE.
    for (const Name& name : kNames) {
        if ((pe ? name.pe : name.elf) == code) return name.name;
    }
    char text[32];
    std::snprintf(text, sizeof text, "machine 0x%x", static_cast<unsigned>(code));
    return text;
}

LibraryFileFormat ReadElf(const std::vector<unsigned char>& bytes) {
    LibraryFileFormat format;
    format.format = BinaryFormat::kElf;
    // The machine field ends at byte 20, the furthest this function reads. Byte 5 gives the byte
    // order, and Little can decode only the value 1.
    if (bytes.size() < 20 || bytes[5] != 1) {
        format.problem = "its ELF header is cut short or not little-endian";
        return format;
    }
    // An unknown class gives 0 bits, which also makes the caller skip the truncation check, as the
    // header layout depends on the width.
    format.bits = bytes[4] == 1 ? 32 : bytes[4] == 2 ? 64 : 0;
    constexpr uint32_t kSharedObject = 3;
    format.library = Little(bytes, 16, 2) == kSharedObject;
    format.machine = MachineName(Little(bytes, 18, 2), false);
    return format;
}

LibraryFileFormat ReadPe(const std::vector<unsigned char>& bytes) {
    LibraryFileFormat format;
    format.format = BinaryFormat::kPe;
    // Offset 0x3c holds the position of the PE header. A file too short to contain that field gets
    // its own size as the position, which makes the bounds check below fail.
    const std::size_t pe =
        bytes.size() >= 0x40 ? static_cast<std::size_t>(Little(bytes, 0x3c, 4)) : bytes.size();
    // The 26 bytes are the 4-byte signature, the 20-byte file header and the 2-byte magic that
    // gives the width.
    if (pe + 26 > bytes.size() || bytes[pe] != 'P' || bytes[pe + 1] != 'E' || bytes[pe + 2] != 0 ||
        bytes[pe + 3] != 0) {
        format.format = BinaryFormat::kOther;
        format.problem = "it starts like a DOS or Windows program but has no PE header";
        return format;
    }
    format.machine = MachineName(Little(bytes, pe + 4, 2), true);
    constexpr uint32_t kDllFlag = 0x2000;
    format.library = (Little(bytes, pe + 22, 2) & kDllFlag) != 0;
    const uint32_t magic = Little(bytes, pe + 24, 2);
    format.bits = magic == 0x10b ? 32 : magic == 0x20b ? 64 : 0;
    return format;
}

}  // namespace

LibraryFileFormat ReadLibraryFileFormat(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return {BinaryFormat::kUnreadable, false, 0, {}, "it cannot be opened for reading"};
    std::vector<unsigned char> bytes(kHeaderBytes);
    file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(file.gcount()));
    if (bytes.size() >= 4 && bytes[0] == 0x7f && bytes[1] == 'E' && bytes[2] == 'L' &&
        bytes[3] == 'F') {
        LibraryFileFormat format = ReadElf(bytes);
        // An earlier problem is kept rather than overwritten by the truncation check.
        if (format.problem.empty() && format.bits != 0) {
            std::error_code error;
            const auto size = std::filesystem::file_size(path, error);
            // If the size cannot be obtained, the check is skipped and the format is returned
            // without a problem.
            if (!error) format.problem = ElfTruncation(file, bytes, size, format.bits == 64);
        }
        return format;
    }
    if (bytes.size() >= 2 && bytes[0] == 'M' && bytes[1] == 'Z') return ReadPe(bytes);
    return {BinaryFormat::kOther,
            false,
            0,
            {},
            bytes.empty() ? "it is empty" : "it is neither an ELF nor a PE file"};
}

}  // namespace korvel
