/*
 * Keeps controls in the order added, with separate lookups by id for controls and radio groups.
 */
#include "ui/control_map.h"

#include "ui/dialog_template.h"

namespace korvel::ui {

void ControlMap::Add(int id, QWidget* control) {
    controls_.emplace_back(id, control);
    // emplace keeps the first control of a repeated id; later ones, like those with kNoId, are
    // reachable only through the list.
    if (id != kNoId) by_id_.emplace(id, control);
}

void ControlMap::AddRadioGroup(int first_id, QButtonGroup* group) {
    radio_groups_[first_id] = group;
}

QWidget* ControlMap::Find(int id) const {
    const auto found = by_id_.find(id);
    return found == by_id_.end() ? nullptr : found->second;
}

QButtonGroup* ControlMap::FindRadioGroup(int first_id) const {
    const auto found = radio_groups_.find(first_id);
    return found == radio_groups_.end() ? nullptr : found->second;
}

int ControlMap::IdOf(const QWidget* control) const {
    for (const auto& [id, widget] : controls_) {
        if (widget == control) return id;
    }
    return kNoId;
}

}  // namespace korvel::ui
