/*
 * Stands in for the device library: its functions act on a list of units in memory and are
 * installed in the same table the program calls through. Each function first records its call as
 * text, then, apart from the connects, asks the scripted results whether to return a forced code,
 * and only then looks at the unit. Units, rules and recorded calls live in one shared FakeLibrary,
 * so a test has to reset it before setting up its own.
 */
#include "tests/fake/fake_library.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "device/korvel_library.h"
#include "device/library_table.h"

namespace korvel::fake {

// Built on first use, so it also works when it is needed during start-up, before main.
FakeLibrary& FakeLibrary::Instance() {
    static FakeLibrary library;
    return library;
}

namespace {

FakeLibrary& Lib() {
    return FakeLibrary::Instance();
}

std::string Hex(uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%x", value);
    return text;
}

// Undoes the one added by HandleOf, so the log shows the unit's place in the list. A null handle
// wraps round to the largest value rather than -1.
std::string Unit(KorvelHandle handle) {
    return "#" + std::to_string(reinterpret_cast<uintptr_t>(handle) - 1);
}

void Record(std::string call) {
    Lib().calls.push_back(std::move(call));
    // Runs before the call has any effect, so a callback can still change units or rules for this
    // very call. The text it receives lives in the calls list and may move when another call is
    // recorded.
    if (Lib().on_call) Lib().on_call(Lib().calls.back());
}

// Gives the forced result of a call, or nothing if the fake should behave normally. Among several
// rules that apply, the first in the list decides.
std::optional<int32_t> Scripted(const char* function, int64_t argument) {
    std::optional<int32_t> decided;
    // Every matching rule counts the call, also when an earlier rule decides it.
    for (ScriptedResult& rule : Lib().results) {
        // A rule without an argument matches every call of its function.
        if (rule.function != function || (rule.argument && *rule.argument != argument)) continue;
        const int place = ++rule.matched;
        // Skips the first matches and then applies for a limited number, or for good when times is
        // empty. With skip 1 and times 2, the second and third matching calls get the result and
        // the fourth doesn't.
        const bool in_turn = place > rule.skip && (!rule.times || place <= rule.skip + *rule.times);
        if (in_turn && !decided) decided = rule.result;
    }
    return decided;
}

// One is added so that the unit at place 0 doesn't get a null handle, which means "not opened".
KorvelHandle HandleOf(std::size_t place) {
    return reinterpret_cast<KorvelHandle>(place + 1);
}

// The handle is a number and not an address, so it is checked against the list before use. The
// pointer returned holds only while the list of units isn't resized.
FakeUnit* UnitOf(KorvelHandle handle) {
    const auto place = reinterpret_cast<uintptr_t>(handle);
    if (place == 0 || place > Lib().units.size()) return nullptr;
    return &Lib().units[place - 1];
}

// The position in this result is the unit's index within its model. With units of types 2, 1, 2,
// index 1 of type 2 is place 2.
std::vector<std::size_t> PlacesOfModel(int32_t model_type) {
    std::vector<std::size_t> places;
    for (std::size_t i = 0; i < Lib().units.size(); ++i) {
        if (Lib().units[i].model_type == model_type) places.push_back(i);
    }
    return places;
}

KorvelHandle Open(std::optional<std::size_t> place) {
    if (!place || !Lib().units[*place].openable) return nullptr;
    return HandleOf(*place);
}

}  // namespace

}  // namespace korvel::fake

namespace korvel::fake {

namespace {

// Opens only when exactly one unit of the model is attached; none and several both give null.
KorvelHandle Connect(int32_t model_type) {
    Record("Connect(" + std::to_string(model_type) + ")");
    const auto places = PlacesOfModel(model_type);
    if (places.size() != 1) return nullptr;
    return Open(places[0]);
}

KorvelHandle ConnectTargetID(int32_t model_type, const char* target_id) {
    Record("ConnectTargetID(" + std::to_string(model_type) + ",\"" + target_id + "\")");
    for (std::size_t place : PlacesOfModel(model_type)) {
        // The first match decides. If it can't be opened the result is null, even if a later unit
        // has the same ID.
        if (Lib().units[place].target_id == target_id) return Open(place);
    }
    return nullptr;
}

KorvelHandle ConnectIndex(int32_t model_type, uint32_t device_index) {
    Record("ConnectIndex(" + std::to_string(model_type) + "," + std::to_string(device_index) + ")");
    const auto places = PlacesOfModel(model_type);
    // The index counts units of this model only, so it is checked against that list and not
    // against all units.
    if (device_index >= places.size()) return nullptr;
    return Open(places[device_index]);
}

int32_t GetDeviceCount(int32_t model_type, uint32_t* count) {
    Record("GetDeviceCount(" + std::to_string(model_type) + ")");
    // A forced result returns before the count is written, so the caller's variable keeps its old
    // value.
    if (auto rc = Scripted("GetDeviceCount", model_type)) return *rc;
    *count = static_cast<uint32_t>(PlacesOfModel(model_type).size());
    return 0;
}

int32_t ReadTargetID(KorvelHandle handle, char* target_id) {
    Record("ReadTargetID(" + Unit(handle) + ")");
    FakeUnit* unit = UnitOf(handle);
    // Rules for this function can single out a unit by its place in the whole list, counted over
    // all models; -1 stands for no unit.
    if (auto rc = Scripted("ReadTargetID", unit ? unit - Lib().units.data() : -1)) return *rc;
    if (!unit) return 1;
    // Copies at most nine bytes and adds no terminator. A shorter ID leaves the rest of the
    // caller's buffer as it was, so the end of the text depends on what the buffer held before.
    std::memcpy(target_id, unit->target_id.data(),
                std::min<std::size_t>(unit->target_id.size(), 9));
    return 0;
}

int32_t WriteTargetID(KorvelHandle handle, const char* target_id) {
    Record("WriteTargetID(" + Unit(handle) + ",\"" + target_id + "\")");
    // The constant -1 means there is nothing to tell calls apart by: rules for this function
    // should leave their argument empty. A forced result also leaves the stored ID unchanged.
    if (auto rc = Scripted("WriteTargetID", -1)) return *rc;
    FakeUnit* unit = UnitOf(handle);
    if (!unit) return 1;
    unit->target_id = target_id;
    return 0;
}

int32_t ReadStatus(KorvelHandle handle, uint32_t* status_word) {
    Record("ReadStatus(" + Unit(handle) + ")");
    if (auto rc = Scripted("ReadStatus", -1)) return *rc;
    FakeUnit* unit = UnitOf(handle);
    if (!unit) return 1;
    *status_word = unit->status_word;
    return 0;
}

int32_t ReadReleaseNo(KorvelHandle handle, uint32_t* release_word) {
    Record("ReadReleaseNo(" + Unit(handle) + ")");
    if (auto rc = Scripted("ReadReleaseNo", -1)) return *rc;
    FakeUnit* unit = UnitOf(handle);
    if (!unit) return 1;
    *release_word = unit->release_word;
    return 0;
}

int32_t ReadSettingEx(KorvelHandle handle, uint8_t setting_index, uint32_t* word) {
    Record("ReadSettingEx(" + Unit(handle) + "," + std::to_string(setting_index) + ")");
    // Rules are told apart by setting index here, so a test can fail the extra word and let the
    // settings word through.
    if (auto rc = Scripted("ReadSettingEx", setting_index)) return *rc;
    FakeUnit* unit = UnitOf(handle);
    if (!unit) return 1;
    *word = unit->words[setting_index];
    return 0;
}

int32_t WriteSettingEx(KorvelHandle handle, uint8_t setting_index, uint32_t word) {
    Record("WriteSettingEx(" + Unit(handle) + "," + std::to_string(setting_index) + "," +
           korvel::fake::Hex(word) + ")");
    if (auto rc = Scripted("WriteSettingEx", setting_index)) return *rc;
    FakeUnit* unit = UnitOf(handle);
    if (!unit) return 1;
    // Takes effect at once, without waiting for Apply.
    unit->words[setting_index] = word;
    return 0;
}

int32_t ReadPresetNo(KorvelHandle handle, int32_t* preset_no) {
    Record("ReadPresetNo(" + Unit(handle) + ")");
    if (auto rc = Scripted("ReadPresetNo", -1)) return *rc;
    FakeUnit* unit = UnitOf(handle);
    if (!unit) return 1;
    *preset_no = unit->preset_no;
    return 0;
}

// Changes nothing in the unit, so a test can see that it happened only in the recorded calls.
int32_t Apply(KorvelHandle handle) {
    Record("Apply(" + Unit(handle) + ")");
    if (auto rc = Scripted("Apply", -1)) return *rc;
    return UnitOf(handle) ? 0 : 1;
}

// Reached through the same table as a loaded library; installed before main, as a test
// program's library would be loaded.
LibraryTable FakeLibraryTable() {
    LibraryTable table;
    using F = LibraryFunction;
    // The cast drops the function's type, so the compiler can't check these entries. Each
    // signature above has to match the type through which the table's user calls it.
    table[F::kConnect] = reinterpret_cast<void*>(&Connect);
    table[F::kConnectTargetID] = reinterpret_cast<void*>(&ConnectTargetID);
    table[F::kConnectIndex] = reinterpret_cast<void*>(&ConnectIndex);
    table[F::kGetDeviceCount] = reinterpret_cast<void*>(&GetDeviceCount);
    table[F::kReadTargetID] = reinterpret_cast<void*>(&ReadTargetID);
    table[F::kWriteTargetID] = reinterpret_cast<void*>(&WriteTargetID);
    table[F::kReadStatus] = reinterpret_cast<void*>(&ReadStatus);
    table[F::kReadReleaseNo] = reinterpret_cast<void*>(&ReadReleaseNo);
    table[F::kReadSettingEx] = reinterpret_cast<void*>(&ReadSettingEx);
    table[F::kWriteSettingEx] = reinterpret_cast<void*>(&WriteSettingEx);
    table[F::kReadPresetNo] = reinterpret_cast<void*>(&ReadPresetNo);
    table[F::kApply] = reinterpret_cast<void*>(&Apply);
    return table;
}

// The value itself carries nothing; initialising it is what runs the installation. The order
// relative to initialisers in other source files isn't fixed, so none of them should count on the
// table being in place.
const bool kInstalled = [] {
    InstallLibraryTable(FakeLibraryTable());
    return true;
}();

}  // namespace

}  // namespace korvel::fake
