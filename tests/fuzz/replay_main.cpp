// Runs a fuzz target without libFuzzer, so any compiler can build it and the suite can run it:
// every file of the given corpora, then pseudo-random inputs, half of them mutations and splices
// of the corpus files. The sequence is fixed by the seed, so a failure reproduces; the input
// that failed is written to the file named by --failure-file before the process ends.
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

// Windows would write the input as text, turning its "\n" bytes into "\r\n".
#ifndef O_BINARY
#define O_BINARY 0
#endif

// Defined by the fuzz target this driver is linked with, one target to a program.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

using Bytes = std::vector<uint8_t>;

struct Options {
    long runs = 2000;
    uint32_t seed = 1;
    std::size_t max_length = 512;
    std::string failure_file = "fuzz-failure.bin";
    std::vector<std::filesystem::path> corpora;
};

// Read by the failure handlers, which may only make async-signal-safe calls.
const Bytes* current_input = nullptr;
// Filled once before the first input runs, so the handlers need not allocate or build a path.
// Being static it starts as all zeros, which also ends the copied string.
char failure_path[4096];

// Saves the input being run, using only plain system calls because the process may already be
// damaged. It does nothing between inputs, when no input is to blame.
void WriteCurrentInput() {
    if (current_input == nullptr) return;
    const int fd = open(failure_path, O_WRONLY | O_CREAT | O_TRUNC | O_BINARY, 0644);
    if (fd < 0) return;
    std::size_t written = 0;
    // write may take only part of the bytes, so the loop goes on from where it stopped; an error
    // or a zero count gives up and keeps what was written.
    while (written < current_input->size()) {
        const ssize_t n =
            write(fd, current_input->data() + written, current_input->size() - written);
        if (n <= 0) break;
        written += static_cast<std::size_t>(n);
    }
    close(fd);
    const char note[] = "replay: the failing input is in ";
    (void)!write(STDERR_FILENO, note, sizeof note - 1);
    (void)!write(STDERR_FILENO, failure_path, strnlen(failure_path, sizeof failure_path));
    (void)!write(STDERR_FILENO, "\n", 1);
}

// Saves the input, then restores the default action and raises the signal again, so the process
// still dies by that signal and its parent sees a crash, not a normal exit.
void OnAbort(int signal_number) {
    WriteCurrentInput();
    ::signal(signal_number, SIG_DFL);
    ::raise(signal_number);
}

// The path is made absolute now because a target may change the working directory while it runs.
// The copy stops one byte short of the buffer, which leaves the final zero in place.
void InstallFailureHandlers(const std::string& path) {
    const std::string absolute = std::filesystem::absolute(path).string();
    absolute.copy(failure_path, sizeof failure_path - 1);
    ::signal(SIGABRT, OnAbort);
    ::signal(SIGSEGV, OnAbort);
#if defined(__SANITIZE_ADDRESS__)
    // Sanitizers end the process without a signal.
    __sanitizer_set_death_callback(WriteCurrentInput);
#endif
}

// Returns false for an unknown option, for an option that comes last without its value, and for a
// maximum length of 0. Anything not starting with "--" is taken as a corpus file or folder.
bool ParseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const bool has_value = i + 1 < argc;
        if (arg == "--runs" && has_value) {
            options.runs = std::stol(argv[++i]);
        } else if (arg == "--seed" && has_value) {
            options.seed = static_cast<uint32_t>(std::stoul(argv[++i]));
        } else if (arg == "--max-length" && has_value) {
            options.max_length = std::stoul(argv[++i]);
        } else if (arg == "--failure-file" && has_value) {
            options.failure_file = argv[++i];
        } else if (arg.starts_with("--")) {
            return false;
        } else {
            options.corpora.emplace_back(arg);
        }
    }
    return options.max_length > 0;
}

std::vector<Bytes> ReadCorpora(const std::vector<std::filesystem::path>& corpora) {
    std::vector<std::filesystem::path> files;
    for (const auto& path : corpora) {
        if (std::filesystem::is_directory(path)) {
            for (const auto& entry : std::filesystem::recursive_directory_iterator(path))
                if (entry.is_regular_file()) files.push_back(entry.path());
        } else {
            // A path that does not exist also lands here, and then stops the program with status 2
            // when it cannot be opened.
            files.push_back(path);
        }
    }
    // Folder iteration has no set order. Sorting fixes both the order of the runs and which file a
    // random index picks, which a repeatable sequence needs.
    std::sort(files.begin(), files.end());
    std::vector<Bytes> inputs;
    for (const auto& file : files) {
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "replay: cannot read %s\n", file.string().c_str());
            std::exit(2);
        }
        inputs.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return inputs;
}

class InputMaker {
  public:
    InputMaker(uint32_t seed, std::size_t max_length, const std::vector<Bytes>& corpus)
        : random_(seed), max_length_(max_length), corpus_(corpus) {}

    // With no corpus the first test settles it, so Mutated never picks from an empty list.
    Bytes Next() { return corpus_.empty() || Pick(2) == 0 ? RandomBytes() : Mutated(); }

  private:
    // Gives 0 to bound - 1, both included, so bound must be at least 1; 0 would wrap to the
    // largest size. Every random choice draws from the same generator, so adding, removing or
    // reordering a call changes all later inputs for a seed.
    std::size_t Pick(std::size_t bound) {
        return std::uniform_int_distribution<std::size_t>(0, bound - 1)(random_);
    }
    uint8_t RandomByte() { return static_cast<uint8_t>(Pick(256)); }

    Bytes RandomBytes() {
        // The + 1 lets the length be anything from 0 to max_length_, so empty inputs occur too.
        Bytes bytes(Pick(max_length_ + 1));
        for (auto& b : bytes) b = RandomByte();
        return bytes;
    }

    Bytes Mutated() {
        // A copy, so edits never change the corpus and a splice never inserts a vector's bytes
        // into itself.
        Bytes bytes = corpus_[Pick(corpus_.size())];
        const std::size_t edits = 1 + Pick(4);
        for (std::size_t i = 0; i < edits; ++i) Edit(bytes);
        // Corpus files may be longer than max_length_, so mutated ones get four times the room:
        // 2048 bytes at the default 512.
        if (bytes.size() > max_length_ * 4) bytes.resize(max_length_ * 4);
        return bytes;
    }

    void Edit(Bytes& bytes) {
        // May equal the size, which the two inserting cases use to append; the other cases leave
        // the bytes alone then. This also makes an empty input workable.
        const std::size_t at = Pick(bytes.size() + 1);
        switch (Pick(5)) {
            case 0:  // flip a bit
                if (at < bytes.size()) bytes[at] ^= static_cast<uint8_t>(1u << Pick(8));
                break;
            case 1:  // replace a byte
                if (at < bytes.size()) bytes[at] = RandomByte();
                break;
            case 2:
                bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(at), RandomByte());
                break;
            case 3:  // cut a run
                // Cuts 1 to 8 bytes, stopping at the end: with 10 bytes, at 7 and a pick of 5, the
                // end is min(10, 13), so bytes 7 to 9 go.
                if (at < bytes.size())
                    bytes.erase(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                                bytes.begin() + static_cast<std::ptrdiff_t>(
                                                    std::min(bytes.size(), at + 1 + Pick(8))));
                break;
            default: {  // splice in a piece of another corpus file
                const Bytes& other = corpus_[Pick(corpus_.size())];
                if (other.empty()) break;
                const std::size_t from = Pick(other.size());
                // from lies below the size, so at least one byte is left to take; a piece is 1 to
                // 32 bytes long.
                const std::size_t length = 1 + Pick(std::min<std::size_t>(32, other.size() - from));
                bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                             other.begin() + static_cast<std::ptrdiff_t>(from),
                             other.begin() + static_cast<std::ptrdiff_t>(from + length));
                break;
            }
        }
    }

    std::mt19937 random_;
    std::size_t max_length_;
    // Held by reference, so the corpus must outlive the maker.
    const std::vector<Bytes>& corpus_;
};

void Run(const Bytes& input) {
    // Published before the call so a handler can find it. If the target aborts or an exception
    // escapes, the line that clears it is not reached and the input is still there to save.
    current_input = &input;
    LLVMFuzzerTestOneInput(input.data(), input.size());
    current_input = nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        std::fprintf(stderr,
                     "usage: %s [--runs N] [--seed N] [--max-length N] [--failure-file PATH] "
                     "CORPUS...\n",
                     argv[0]);
        return 2;
    }
    // Must come before the first Run, or a failure would leave no input file.
    InstallFailureHandlers(options.failure_file);

    const std::vector<Bytes> corpus = ReadCorpora(options.corpora);
    for (const Bytes& input : corpus) Run(input);

    InputMaker maker(options.seed, options.max_length, corpus);
    // The made input is a temporary that lives until Run returns, so the pointer the handlers read
    // stays valid for the whole call.
    for (long i = 0; i < options.runs; ++i) Run(maker.Next());

    // Reached only when no input ended the process, so arriving here is itself the pass.
    std::printf("replay: %zu corpus files and %ld generated inputs, seed %u: no failure\n",
                corpus.size(), options.runs, options.seed);
    return 0;
}
