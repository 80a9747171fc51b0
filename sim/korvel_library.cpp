// The simulated build of the device library: the twelve functions over the bench file.
// Every function answers; none lets an exception out.
// Everything else in the library is hidden; these twelve are its interface.
#pragma GCC visibility push(default)
#include "device/korvel_library.h"
#pragma GCC visibility pop

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "sim/simulated_call.h"
#include "sim/target_id.h"
#include "sim/word_text.h"

using korvel::sim::Bench;
using korvel::sim::BenchUnit;
using korvel::sim::LibraryCall;
using korvel::sim::SimulatedCall;
using korvel::sim::UnitModel;
using Json = nlohmann::ordered_json;

namespace {

// Limits caller text in a log entry; the call itself still works with the full text.
constexpr std::size_t kLoggedTextBytes = 64;

// A null pointer becomes JSON null, so a log entry can be built before the call checks its
// pointer.
Json TextArgument(const char* text) {
    if (text == nullptr) return nullptr;
    // The scan stops after 65 bytes, so a long text is not read to its end. A text of 70 bytes
    // gives a view of 65, of which the first 64 are logged.
    std::string_view view(text, ::strnlen(text, kLoggedTextBytes + 1));
    return std::string(view.substr(0, kLoggedTextBytes));
}

// Runs `body`, turning anything thrown into an internal error.
template <typename Body>
auto Guarded(Body body, decltype(body()) on_failure) noexcept {
    // The function is noexcept, so an exception that got past this block would end the process.
    // The failure value has the type that `body` returns, a handle for the connect functions and a
    // code for the others.
    try {
        return body();
    } catch (...) {
        return on_failure;
    }
}

}  // namespace

extern "C" {

// Picks a unit by model alone. The lambda returns a position in the bench's unit list, or nullopt
// when the model has no unit or more than one: with positions {0, 2} nothing is picked.
KorvelHandle Korvel_Connect(int32_t model_type) {
    return Guarded(
        [&] {
            SimulatedCall call(LibraryCall::kConnect, {{"model_type", model_type}});
            std::optional<UnitModel> model = korvel::sim::ModelFromType(model_type);
            // The lambda below dereferences `model`, so an unknown type has to end the call here.
            if (!model) return call.FinishConnect(nullptr);
            // Only a single attached unit of the model can be meant.
            return call.FinishConnect(call.Connect([&](const Bench& bench) {
                const auto& positions = bench.UnitsOf(*model);
                return positions.size() == 1 ? std::optional(positions.front()) : std::nullopt;
            }));
        },
        KorvelHandle{nullptr});
}

// Picks a unit by model and target ID together; a unit of another model is not considered even
// when it has the same ID.
KorvelHandle Korvel_ConnectTargetID(int32_t model_type, const char* target_id) {
    return Guarded(
        [&] {
            SimulatedCall call(
                LibraryCall::kConnectTargetID,
                {{"model_type", model_type}, {"target_id", TextArgument(target_id)}});
            std::optional<UnitModel> model = korvel::sim::ModelFromType(model_type);
            // The empty ID marks a unit without an ID; it names none.
            if (!model || target_id == nullptr || *target_id == '\0') {
                return call.FinishConnect(nullptr);
            }
            return call.FinishConnect(call.Connect([&](const Bench& bench) {
                const auto& positions = bench.UnitsOf(*model);
                // UnitsOf gives positions, so each one is looked up in Units(). When two units
                // share an ID, the first in UnitsOf order is taken.
                auto found =
                    std::find_if(positions.begin(), positions.end(), [&](std::size_t position) {
                        // Compares the whole text, so "AB" does not find a unit named "ABC".
                        return bench.Units()[position].target_id == target_id;
                    });
                return found == positions.end() ? std::nullopt : std::optional(*found);
            }));
        },
        KorvelHandle{nullptr});
}

// Picks a unit by its place among the units of its model, not on the whole bench. With positions
// {1, 3}, device_index 1 gives bench position 3 and device_index 2 gives nullopt.
KorvelHandle Korvel_ConnectIndex(int32_t model_type, uint32_t device_index) {
    return Guarded(
        [&] {
            SimulatedCall call(LibraryCall::kConnectIndex,
                               {{"model_type", model_type}, {"device_index", device_index}});
            std::optional<UnitModel> model = korvel::sim::ModelFromType(model_type);
            if (!model) return call.FinishConnect(nullptr);
            return call.FinishConnect(call.Connect([&](const Bench& bench) {
                const auto& positions = bench.UnitsOf(*model);
                return device_index < positions.size() ? std::optional(positions[device_index])
                                                       : std::nullopt;
            }));
        },
        KorvelHandle{nullptr});
}

int32_t Korvel_GetDeviceCount(int32_t model_type, uint32_t* count) {
    return Guarded(
        [&] {
            SimulatedCall call(LibraryCall::kGetDeviceCount, {{"model_type", model_type}});
            std::optional<UnitModel> model = korvel::sim::ModelFromType(model_type);
            // The next statement dereferences both, so neither may be empty. The refusal still
            // goes through Finish, like the other answers given once the call object exists.
            if (!model || count == nullptr) return call.Finish(korvel::kInvalidArgument);
            return call.Finish(call.Count(*model, *count));
        },
        korvel::kInternalError);
}

// Writes to the caller's buffer only inside the callback, so an answer that Read gives without
// running it leaves the buffer as it was.
int32_t Korvel_ReadTargetID(KorvelHandle handle, char* target_id) {
    return Guarded(
        [&] {
            SimulatedCall call(LibraryCall::kReadTargetID,
                               {{"handle", SimulatedCall::HandleText(handle)}});
            if (target_id == nullptr) return call.Finish(korvel::kInvalidArgument);
            return call.Finish(call.Read(handle, std::nullopt, [&](const BenchUnit& unit) {
                // The caller's buffer holds 8 bytes and the terminator.
                std::size_t length = std::min(unit.target_id.size(), korvel::kMaxTargetIdBytes);
                // memcpy adds no terminator. For an ID of 8 bytes the next line writes the ninth
                // byte of the buffer.
                std::memcpy(target_id, unit.target_id.data(), length);
                target_id[length] = '\0';
                // The log gets the same cut text as the caller.
                call.Output("target_id", unit.target_id.substr(0, length));
                return korvel::kSuccess;
            }));
        },
        korvel::kInternalError);
}

// A null pointer is refused before Write; the text itself is checked in the callback, where the
// unit is at hand.
int32_t Korvel_WriteTargetID(KorvelHandle handle, const char* target_id) {
    return Guarded(
        [&] {
            SimulatedCall call(LibraryCall::kWriteTargetID,
                               {{"handle", SimulatedCall::HandleText(handle)},
                                {"target_id", TextArgument(target_id)}});
            if (target_id == nullptr) return call.Finish(korvel::kInvalidArgument);
            return call.Finish(call.Write(handle, std::nullopt, [&](BenchUnit& unit) {
                // Returns before the assignment, so a refused ID leaves the unit's present one in
                // place.
                if (korvel::sim::TargetIdProblem(target_id)) return korvel::kInvalidArgument;
                unit.target_id = target_id;
                return korvel::kSuccess;
            }));
        },
        korvel::kInternalError);
}

int32_t Korvel_ReadStatus(KorvelHandle handle, uint32_t* status_word) {
    return Guarded(
        [&] {
            SimulatedCall call(LibraryCall::kReadStatus,
                               {{"handle", SimulatedCall::HandleText(handle)}});
            // Checked ahead of Read because the callback writes through the pointer without
            // looking again.
            if (status_word == nullptr) return call.Finish(korvel::kInvalidArgument);
            return call.Finish(call.Read(handle, std::nullopt, [&](const BenchUnit& unit) {
                *status_word = unit.status_word;
                // The log holds the word as FormatWord's text, while the caller gets the plain
                // number.
                call.Output("status_word", korvel::sim::FormatWord(unit.status_word));
                return korvel::kSuccess;
            }));
        },
        korvel::kInternalError);
}

int32_t Korvel_ReadReleaseNo(KorvelHandle handle, uint32_t* release_word) {
    return Guarded(
        [&] {
            SimulatedCall call(LibraryCall::kReadReleaseNo,
                               {{"handle", SimulatedCall::HandleText(handle)}});
            if (release_word == nullptr) return call.Finish(korvel::kInvalidArgument);
            // The word is handed over whole, and taking the version apart is left to the caller:
            // firmware 1.0.0 arrives as 0x01000000.
            return call.Finish(call.Read(handle, std::nullopt, [&](const BenchUnit& unit) {
                *release_word = unit.release_word;
                call.Output("release_word", korvel::sim::FormatWord(unit.release_word));
                return korvel::kSuccess;
            }));
        },
        korvel::kInternalError);
}

// Reads the word in effect. After Korvel_WriteSettingEx puts 0x1234 at index 2, this still answers
// the old word until Korvel_Apply.
int32_t Korvel_ReadSettingEx(KorvelHandle handle, uint8_t setting_index, uint32_t* word) {
    return Guarded(
        [&] {
            SimulatedCall call(
                LibraryCall::kReadSettingEx,
                {{"handle", SimulatedCall::HandleText(handle)}, {"setting_index", setting_index}});
            if (word == nullptr) return call.Finish(korvel::kInvalidArgument);
            // The index goes along because a unit can hold a code fault for one setting index
            // alone; calls that concern no single setting pass nullopt.
            return call.Finish(call.Read(handle, setting_index, [&](const BenchUnit& unit) {
                // The vector's operator[] does not check its index, so this line must. With 8
                // words, indexes 0 to 7 pass and 8 is refused.
                if (!unit.HasSettingIndex(setting_index)) return korvel::kInvalidArgument;
                *word = unit.words[setting_index];
                call.Output("word", korvel::sim::FormatWord(*word));
                return korvel::kSuccess;
            }));
        },
        korvel::kInternalError);
}

int32_t Korvel_WriteSettingEx(KorvelHandle handle, uint8_t setting_index, uint32_t word) {
    return Guarded(
        [&] {
            SimulatedCall call(LibraryCall::kWriteSettingEx,
                               {{"handle", SimulatedCall::HandleText(handle)},
                                {"setting_index", setting_index},
                                {"word", korvel::sim::FormatWord(word)}});
            // Held until Korvel_Apply, as on the device.
            return call.Finish(call.Write(handle, setting_index, [&](BenchUnit& unit) {
                // Keeps keys outside the unit's words out of `pending`; Korvel_Apply uses the keys
                // as indexes without checking them again.
                if (!unit.HasSettingIndex(setting_index)) return korvel::kInvalidArgument;
                // A second write to the same index before Korvel_Apply replaces the first.
                unit.pending[setting_index] = word;
                return korvel::kSuccess;
            }));
        },
        korvel::kInternalError);
}

int32_t Korvel_ReadPresetNo(KorvelHandle handle, int32_t* preset_no) {
    return Guarded(
        [&] {
            SimulatedCall call(LibraryCall::kReadPresetNo,
                               {{"handle", SimulatedCall::HandleText(handle)}});
            if (preset_no == nullptr) return call.Finish(korvel::kInvalidArgument);
            return call.Finish(call.Read(handle, std::nullopt, [&](const BenchUnit& unit) {
                // Every unit has a preset_no, 1 by default, so the model decides whether there is
                // a preset to answer.
                if (!korvel::sim::HasPreset(unit.model)) return korvel::kInvalidArgument;
                *preset_no = unit.preset_no;
                call.Output("preset_no", unit.preset_no);
                return korvel::kSuccess;
            }));
        },
        korvel::kInternalError);
}

// Puts the pending words into effect, where Korvel_ReadSettingEx sees them. With none pending it
// succeeds and changes no word.
int32_t Korvel_Apply(KorvelHandle handle) {
    return Guarded(
        [&] {
            SimulatedCall call(LibraryCall::kApply,
                               {{"handle", SimulatedCall::HandleText(handle)}});
            return call.Finish(call.Write(handle, std::nullopt, [&](BenchUnit& unit) {
                // Indexes without an entry keep their word: pending {2: 0x1234} sets words[2] and
                // nothing else.
                for (const auto& [index, word] : unit.pending) unit.words[index] = word;
                // Otherwise a later Korvel_Apply would write these words again, over any put into
                // effect in between.
                unit.pending.clear();
                return korvel::kSuccess;
            }));
        },
        korvel::kInternalError);
}

}  // extern "C"
