/*
 * Turns a list of candidate paths into one loaded library whose entry points are installed for the
 * whole process. LoadDeviceLibrary walks the places in order, passes over those that do not exist
 * and stops at the first that does, so that file's outcome, good or bad, is the result. File
 * status comes first, then the header, loading, symbol lookup and the calling convention, and the
 * first failure becomes the diagnosis. InstallResolvedLibrary does the last two steps alone, and
 * writes the table and the Loaded() record only once both have succeeded.
 */
#include "device/library_loader.h"

#include <filesystem>
#include <system_error>

#include "base/file_error.h"
#include "base/platform.h"
#include "base/shared_library.h"
#include "base/utf8_path.h"
#include "device/calling_convention_probe.h"
#include "device/library_file.h"

namespace korvel {

namespace {

namespace fs = std::filesystem;

#ifdef _WIN32
constexpr const char* kLibraryFileName = "KorvelAPI.dll";
#else
constexpr const char* kLibraryFileName = "libKorvelAPI.so";
#endif

// The width of this process, from its pointer size: 8 bytes give 64, 4 bytes give 32. A process
// cannot load a library of another width, so FormatProblem compares the file's bits with this.
constexpr unsigned kProgramBits = sizeof(void*) * 8;

// Empty until InstallResolvedLibrary succeeds. The reference is mutable so that LoadDeviceLibrary
// can add the version texts afterwards.
std::optional<LoadedLibrary>& Loaded() {
    static std::optional<LoadedLibrary> loaded;
    return loaded;
}

// FormatProblem compares this as text with the machine read from the file's header, so the two
// spellings have to agree.
const char* ProgramMachine() {
#if defined(__x86_64__) || defined(_M_X64)
    return "x86-64";
#elif defined(__i386__) || defined(_M_IX86)
    return "x86";
#elif defined(__aarch64__)
    return "ARM64";
#else
    return "this processor";
#endif
}

// Where a user gets a program of the library's width.
std::string OtherWidthAdvice([[maybe_unused]] const std::string& program, unsigned library_bits) {
#ifdef _WIN32
    // KORVEL_VERSION is a string literal, joined to its neighbours at compile time.
    return "use KorvelCtrl-" KORVEL_VERSION "-win" + std::string(library_bits == 32 ? "32" : "64") +
           ".zip";
#else
    return "use a " + std::to_string(kProgramBits) + "-bit build of the library, or a " +
           std::to_string(library_bits) + "-bit " + program;
#endif
}

// The last component of the path, or the path itself when that component is empty, as for a path
// ending in a separator.
std::string FileName(const std::string& path) {
    const std::string name = base::Utf8Of(base::PathFromUtf8(path).filename());
    return name.empty() ? path : name;
}

// The reason a file cannot be this program's library, read from its header; empty if it can.
std::string FormatProblem(const LibraryFileFormat& format, const std::string& program) {
    // The kind of file is settled first, since width and machine mean something only for an ELF or
    // PE header.
    switch (format.format) {
        case BinaryFormat::kUnreadable:
            return "cannot be read: " + format.problem;
        case BinaryFormat::kOther:
            return "is not a library: " + format.problem;
        case BinaryFormat::kElf:
        case BinaryFormat::kPe:
            break;
    }
#ifdef _WIN32
    if (format.format == BinaryFormat::kElf) return "is a Linux library, not a Windows DLL";
#else
    if (format.format == BinaryFormat::kPe) return "is a Windows DLL, not a library for Linux";
#endif
    // Only this platform's own format gets here. A damaged header is reported before its other
    // fields are judged.
    if (!format.problem.empty()) return "is damaged: " + format.problem;
    if (!format.library) return "is a program, not a library";
    // Zero means the width is unknown, and the machine check below decides alone. Width goes
    // before machine because an x86 library in an x86-64 program differs in both, and the width
    // message also says what to use instead.
    if (format.bits != 0 && format.bits != kProgramBits) {
        return "is a " + std::to_string(format.bits) + "-bit library and this " + program + " is " +
               std::to_string(kProgramBits) + "-bit: " + OtherWidthAdvice(program, format.bits);
    }
    if (format.machine != ProgramMachine()) {
        return "is built for " + format.machine + " and this " + program + " for " +
               ProgramMachine();
    }
    return {};
}

// The problem follows the file name directly, so "is a folder" becomes "libKorvelAPI.so is a
// folder (/opt/x/libKorvelAPI.so)".
std::string Diagnosis(const LibraryPlace& place, const std::string& problem) {
    return FileName(place.path) + " " + problem + " (" + place.path + ")";
}

// The names a function may be exported under: plain, and on 32-bit x86 also as a stdcall
// function is decorated, by Microsoft's tools ("_F@8") or by GNU's ("F@8").
std::vector<std::string> ExportNames(const LibraryFunctionName& function) {
    std::vector<std::string> names{std::string(function.name)};
    // Korvel_Connect takes 4 argument bytes, so it is tried as Korvel_Connect, _Korvel_Connect@4
    // and Korvel_Connect@4. The plain name stays first: a library exporting both forms then does
    // not count as decorated.
    if (CallingConventionsDiffer()) {
        const std::string size = "@" + std::to_string(function.argument_bytes_x86);
        names.push_back("_" + std::string(function.name) + size);
        names.push_back(std::string(function.name) + size);
    }
    return names;
}

// Either the convention is set and origin says what settled it, or it is empty and problem says
// why.
struct ConventionChoice {
    std::optional<CallingConvention> convention;
    std::string origin;
    std::string problem;
};

// The user's setting outranks the evidence in the file, and decorated names outrank a trial call,
// which has to run library code. get_device_count must not be null when the probe is reached.
ConventionChoice ChooseConvention(bool decorated, void* get_device_count) {
    if (!CallingConventionsDiffer()) return {CallingConvention::kCdecl, {}, {}};
    if (const auto setting = base::EnvironmentVariable("KORVEL_LIBRARY_CALLS")) {
        if (*setting == "cdecl") return {CallingConvention::kCdecl, "KORVEL_LIBRARY_CALLS", {}};
        if (*setting == "stdcall") return {CallingConvention::kStdcall, "KORVEL_LIBRARY_CALLS", {}};
        // Any other spelling, "CDECL" included, is an error, so a user who tried to choose is not
        // given a guessed convention.
        return {std::nullopt, {}, "KORVEL_LIBRARY_CALLS must be cdecl or stdcall"};
    }
    if (decorated) return {CallingConvention::kStdcall, "its decorated names", {}};
    // The function takes 8 bytes of arguments. If all 8 are still on the stack afterwards, the
    // caller has to pop them, which is cdecl; if 0 are left, the function popped them, which is
    // stdcall.
    const ConventionProbe probe = ProbeGetDeviceCount(get_device_count);
    if (probe.convention) return {*probe.convention, "a first call of Korvel_GetDeviceCount", {}};
    return {std::nullopt,
            {},
            "is neither cdecl nor stdcall: its Korvel_GetDeviceCount left " +
                std::to_string(probe.bytes_left) +
                " bytes on the stack instead of 8 or 0 (set KORVEL_LIBRARY_CALLS=cdecl or "
                "stdcall if you know its convention)"};
}

// Places are joined to the program's folder, so the current folder plays no part. The paths are
// tidied as text only: "../sim" beside /b/bin becomes /b/sim without looking at the disk.
std::vector<LibraryPlace> DefaultPlaces() {
    const fs::path folder = base::ProgramFile().parent_path();
    auto place = [&](const fs::path& relative, const char* origin) {
        return LibraryPlace{base::Utf8Of((folder / relative / kLibraryFileName).lexically_normal()),
                            origin};
    };
#ifdef _WIN32
    // Never the current folder or PATH: a DLL planted there would run as ours.
    return {place(".", "the program's folder")};
#else
    // The package's folder is tried first and wins when both files exist. If
    // KORVEL_PACKAGE_LIBRARY_DIR is absolute, joining it drops the program's folder.
    return {place(KORVEL_PACKAGE_LIBRARY_DIR, "the package's folder"),
            place("../sim", "the build tree")};
#endif
}

std::string NotFound(const std::vector<LibraryPlace>& places, const LibrarySearch& search) {
    std::string looked;
    for (const LibraryPlace& place : places) {
        looked += (looked.empty() ? "" : ", ") + place.path + " (" + place.origin + ")";
    }
    return "the device library was not found; looked for " + looked +
           (search.how_to_choose.empty() ? "" : "; name another file with " + search.how_to_choose);
}

}  // namespace

// An explicit choice has no defaults behind it, so a mistyped path is reported instead of another
// library being loaded in its place.
std::vector<LibraryPlace> LibraryPlaces(const LibrarySearch& search) {
    if (search.chosen_path) return {{*search.chosen_path, "--library"}};
    if (const auto variable = base::EnvironmentVariable("KORVEL_LIBRARY")) {
        return {{*variable, "KORVEL_LIBRARY"}};
    }
    return DefaultPlaces();
}

// A failed call leaves an earlier table and record untouched. The version texts stay empty here,
// since they come from a file.
LibraryLoad InstallResolvedLibrary(const LibraryPlace& place, unsigned bits,
                                   const std::function<void*(const std::string&)>& lookup) {
    LoadedLibrary library;
    library.path = place.path;
    library.origin = place.origin;
    library.bits = bits;
    LibraryTable table;
    std::string missing;
    int missing_count = 0;
    bool decorated = false;
    // One index serves the names, the entries and the symbols, so kLibraryFunctionNames must keep
    // the order of LibraryFunction.
    for (std::size_t i = 0; i < kLibraryFunctionCount; ++i) {
        const LibraryFunctionName& function = kLibraryFunctionNames[i];
        for (const std::string& name : ExportNames(function)) {
            // The first spelling that resolves is kept. If none does, the last lookup leaves null
            // here, which the test after the inner loop relies on.
            table.entries[i] = lookup(name);
            if (table.entries[i] == nullptr) continue;
            library.symbols[i] = name;
            // One decorated name is enough to mark the whole library as stdcall.
            decorated = decorated || name != function.name;
            break;
        }
        if (table.entries[i] == nullptr) {
            missing += (missing.empty() ? "" : ", ") + std::string(function.name);
            ++missing_count;
        }
    }
    // Missing names are gathered over the whole loop, so one message lists them together.
    if (missing_count > 0) {
        return {std::nullopt, Diagnosis(place, "lacks " + std::to_string(missing_count) +
                                                   " of the twelve device functions: " + missing)};
    }
    // This has to follow the check for missing names, because it may call Korvel_GetDeviceCount
    // through the entry just found.
    const ConventionChoice choice =
        ChooseConvention(decorated, table[LibraryFunction::kGetDeviceCount]);
    if (!choice.convention) return {std::nullopt, Diagnosis(place, choice.problem)};
    table.convention = *choice.convention;
    library.convention = *choice.convention;
    library.convention_origin = choice.origin;
    InstallLibraryTable(table);
    Loaded() = library;
    return {library, {}};
}

// A place that exists but fails a check ends the search, so its problem is not hidden by a later
// candidate.
LibraryLoad LoadDeviceLibrary(const LibrarySearch& search) {
    const std::vector<LibraryPlace> places = LibraryPlaces(search);
    for (const LibraryPlace& place : places) {
        fs::path path;
        try {
            path = base::PathFromUtf8(place.path);
        } catch (const base::FileError& error) {
            return {std::nullopt,
                    Diagnosis(place, "cannot be named here: " + std::string(error.what()))};
        }
        // This form of status reports errors without throwing. It follows symbolic links, so a
        // link is judged by its target.
        std::error_code error;
        const fs::file_status status = fs::status(path, error);
        if (!fs::exists(status)) {
            // A file the user named is the only candidate: say that one is missing.
            if (places.size() == 1 && place.origin != "the program's folder") {
                return {std::nullopt, "the device library named by " + place.origin + " (" +
                                          place.path + ") does not exist"};
            }
            continue;
        }
        if (fs::is_directory(status)) return {std::nullopt, Diagnosis(place, "is a folder")};
        // A FIFO or a device would block the header read, or be read for ever.
        if (!fs::is_regular_file(status)) {
            return {std::nullopt, Diagnosis(place, "is not a regular file")};
        }
        const LibraryFileFormat format = ReadLibraryFileFormat(path);
        if (const std::string problem = FormatProblem(format, search.program_name);
            !problem.empty()) {
            return {std::nullopt, Diagnosis(place, problem)};
        }
        // Loading runs the library's own start-up code, which is why the header is checked before.
        // The installed entries are addresses inside the library, so it must stay loaded while
        // they can be called.
        const base::OpenedLibrary opened = base::OpenSharedLibrary(path);
        if (opened.handle == nullptr) {
            return {std::nullopt, Diagnosis(place,
                                            "could not be loaded; it may be damaged or need a file "
                                            "that is missing: " +
                                                opened.error)};
        }
        // Made absolute so that the recorded path still names the same file if the current folder
        // changes later.
        const LibraryPlace absolute{base::Utf8Of(fs::absolute(path)), place.origin};
        LibraryLoad load =
            InstallResolvedLibrary(absolute, format.bits, [&](const std::string& name) {
                return base::SharedLibrarySymbol(opened.handle, name);
            });
        if (load.library) {
            // Loaded() was given its own copy during installation, so the texts have to be set in
            // both.
            load.library->version_texts = base::FileVersionTexts(path);
            Loaded()->version_texts = load.library->version_texts;
        }
        return load;
    }
    return {std::nullopt, NotFound(places, search)};
}

const std::optional<LoadedLibrary>& LoadedDeviceLibrary() {
    return Loaded();
}

}  // namespace korvel
