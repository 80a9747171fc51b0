/*
 * Checks how a library file's kind, width and machine are read from its header alone. Elf and Pe
 * build just enough of a header in memory, and the parameterised test writes those bytes to a
 * temporary file, reads the format back and compares every property. Plain text, an empty file and
 * a bare DOS signature must come out as another kind of file, while a missing file is reported as
 * unreadable.
 */
#include "device/library_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/temp_folder.h"

namespace {

using korvel::BinaryFormat;

// Fills in a little-endian ELF header of 64 bytes. Class 1 means 32-bit and 2 means 64-bit; type 3
// is a shared object and 2 a program. Only the low byte of type and machine is stored, which is
// enough up to 255, so ARM64's 183 fits.
std::vector<unsigned char> Elf(unsigned char elf_class, unsigned type, unsigned machine) {
    std::vector<unsigned char> bytes(64, 0);
    bytes[0] = 0x7f, bytes[1] = 'E', bytes[2] = 'L', bytes[3] = 'F';
    bytes[4] = elf_class, bytes[5] = 1;
    bytes[16] = static_cast<unsigned char>(type), bytes[18] = static_cast<unsigned char>(machine);
    return bytes;
}

// A DOS header pointing at a PE header at 0x80 with the machine, DLL flag and optional magic.
std::vector<unsigned char> Pe(unsigned machine, bool dll, unsigned magic) {
    std::vector<unsigned char> bytes(0x100, 0);
    bytes[0] = 'M', bytes[1] = 'Z', bytes[0x3c] = 0x80;
    // The PE signature ends in two zero bytes, which the zero fill already supplies.
    bytes[0x80] = 'P', bytes[0x81] = 'E';
    // Low byte first: 0x8664 is stored as 0x64, 0x86.
    bytes[0x84] = machine & 0xff, bytes[0x85] = machine >> 8;
    // This is the high byte of the characteristics field, so 0x20 here is the DLL flag 0x2000.
    bytes[0x80 + 23] = dll ? 0x20 : 0x01;
    // The optional header starts here, and its magic tells the widths apart: 0x10b for 32-bit,
    // 0x20b for 64-bit.
    bytes[0x80 + 24] = magic & 0xff, bytes[0x80 + 25] = magic >> 8;
    return bytes;
}

struct FormatCase {
    const char* name;
    std::vector<unsigned char> bytes;
    BinaryFormat format;
    bool library;
    unsigned bits;
    const char* machine;
};

// Named in the test log by its case, not its bytes.
void PrintTo(const FormatCase& c, std::ostream* out) {
    *out << c.name;
}

class LibraryFileFormatTest : public testing::TestWithParam<FormatCase> {};

TEST_P(LibraryFileFormatTest, HeaderTellsKindWidthAndMachine) {
    const FormatCase& c = GetParam();
    korvel::test::TempFolder folder("korvel-format");
    const auto path = folder.Path() / "KorvelAPI";
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before it is read back.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(c.bytes.data()), static_cast<long>(c.bytes.size()));
    const korvel::LibraryFileFormat format = korvel::ReadLibraryFileFormat(path);
    EXPECT_EQ(format.format, c.format);
    EXPECT_EQ(format.library, c.library);
    EXPECT_EQ(format.bits, c.bits);
    EXPECT_EQ(format.machine, c.machine);
}

std::vector<unsigned char> Text(const std::string& text) {
    return {text.begin(), text.end()};
}

// DosStubOnly begins with MZ but is only 19 bytes long, so it ends before offset 0x3c, where the
// position of the PE header would stand.
INSTANTIATE_TEST_SUITE_P(
    Headers, LibraryFileFormatTest,
    testing::Values(
        FormatCase{"Elf64SharedObject", Elf(2, 3, 62), BinaryFormat::kElf, true, 64, "x86-64"},
        FormatCase{"Elf32SharedObject", Elf(1, 3, 3), BinaryFormat::kElf, true, 32, "x86"},
        FormatCase{"ElfProgram", Elf(2, 2, 62), BinaryFormat::kElf, false, 64, "x86-64"},
        FormatCase{"ElfArm64", Elf(2, 3, 183), BinaryFormat::kElf, true, 64, "ARM64"},
        FormatCase{"Pe32Dll", Pe(0x14c, true, 0x10b), BinaryFormat::kPe, true, 32, "x86"},
        FormatCase{"Pe64Dll", Pe(0x8664, true, 0x20b), BinaryFormat::kPe, true, 64, "x86-64"},
        FormatCase{"Pe64Program", Pe(0x8664, false, 0x20b), BinaryFormat::kPe, false, 64, "x86-64"},
        FormatCase{"DosStubOnly", Text("MZ and nothing more"), BinaryFormat::kOther, false, 0, ""},
        FormatCase{"Text", Text("This is not a library.\n"), BinaryFormat::kOther, false, 0, ""},
        FormatCase{"Empty", {}, BinaryFormat::kOther, false, 0, ""}),
    [](const testing::TestParamInfo<FormatCase>& info) { return info.param.name; });

TEST(LibraryFileFormat, MissingFileIsUnreadable) {
    korvel::test::TempFolder folder("korvel-format");
    // A file that cannot be opened is kept apart from one that opens but has an unknown format,
    // such as the empty one above.
    EXPECT_EQ(korvel::ReadLibraryFileFormat(folder.Path() / "none").format,
              BinaryFormat::kUnreadable);
}

}  // namespace
