#!/usr/bin/python
# Copyright (c) 2026 The KorvelCtrl developers
# MIT License (see LICENSE in KorvelCtrl)

from __future__ import absolute_import, division, print_function

__metaclass__ = type

DOCUMENTATION = r"""
module: korvel_settings
short_description: Set the fields of Korvel video converters with korvelctl
version_added: "1.0.0"
description:
  - Sets named settings fields of one Korvel unit (Rimo, Selk, Tarn or Ulvo), or of every
    attached unit of a model, through C(korvelctl apply --json).
  - Asks C(korvelctl apply --dry-run) first and writes only the units that differ, so a second
    run changes nothing.
  - Writes with C(korvelctl apply --rollback) - the unit reads back what was written, and a unit
    that did not keep it gets its old words back; the task fails with korvelctl's words then.
  - Field names, choice texts, ranges and the addressing of units are korvelctl's rules; a bad
    one fails the task with korvelctl's message, before any unit is written.
  - Other fields keep the unit's values. Bits that belong to no field go back to their neutral
    value, as with the desktop program's Apply.
options:
  model:
    description:
      - The model, C(rimo), C(selk), C(tarn) or C(ulvo).
    type: str
    required: true
  target:
    description:
      - The target ID of the unit to set.
      - Left out (or empty), the single attached unit of the model.
    type: str
  all:
    description:
      - Every attached unit of the model, by its target ID. korvelctl refuses, before touching
        any unit, when a unit has no ID or two share one.
    type: bool
    default: false
  fields:
    description:
      - The fields to set, by name (C(korvelctl fields --model MODEL --names) lists them, any
        case), each to a choice text, a choice index or a number.
      - Quote choice texts that YAML reads as booleans, such as C('ON') and C('OFF').
    type: dict
    required: true
  preset:
    description:
      - Rimo's preset, 1, 2 or 3 (korvelctl's default is 1).
    type: int
  retry:
    description:
      - How many times korvelctl repeats a call that a busy unit refuses (C(--retry)), 0 to 20.
    type: int
    default: 0
  korvelctl:
    description:
      - The korvelctl program to run. By default the one on C(PATH).
      - The device library and bench come from its environment, as on the command line
        (C(KORVEL_LIBRARY), C(KORVEL_SIM_BENCH)); set them with the task's C(environment).
    type: path
attributes:
  check_mode:
    description: Runs the dry run only - reports what would change, writes nothing.
    support: full
  diff_mode:
    description: Shows each changed field before and after, as choice texts.
    support: full
notes:
  - Two writers of one unit at the same moment can lose a change (korvelctl holds no lock
    across its read and write); run plays that set the same units one after the other.
requirements:
  - korvelctl of KorvelCtrl 1.0.0 on the managed host
author:
  - The KorvelCtrl developers
"""

EXAMPLES = r"""
- name: Studio A's Selk takes HDMI with audio on channels 3/4
  korvelctrl.korvel.korvel_settings:
    model: selk
    target: CAM1
    fields:
      Input: HDMI
      AudioChannel: 3/4ch

- name: Every Tarn desk unit on the same audio pair
  korvelctrl.korvel.korvel_settings:
    model: tarn
    all: true
    fields:
      AudioChannel: 3/4ch

- name: Rimo's second preset locked to external reference, shifted left
  korvelctrl.korvel.korvel_settings:
    model: rimo
    preset: 2
    fields:
      Reference: External
      HorizontalPosition: -5
"""

RETURN = r"""
units:
  description:
    - The units addressed, each with the fields the task changes (or would change in check
      mode); empty lists where a unit already held every value.
  returned: always
  type: list
  elements: dict
  sample:
    - target: CAM1
      differences:
        - field: Input
          before: SDI
          after: HDMI
results:
  description:
    - korvelctl's report of each unit written (C(applied), C(rolled back), C(ROLLBACK FAILED)),
      with the words it held before.
  returned: when a unit was written
  type: list
  elements: dict
  sample:
    - target: CAM1
      result: applied
      old_words: "0x0000ffff"
"""

import json

from ansible.module_utils.basic import AnsibleModule

# korvelctl apply --dry-run's exit status when something would change.
WOULD_CHANGE = 4


def fail_with(module, what, result, **extra):
    # korvelctl writes one line on failure; it is the message.
    message = result[2].strip() or "%s ended with status %d" % (what, result[0])
    module.fail_json(msg=message, rc=result[0], **extra)


def as_list(report):
    # One unit prints an object, --all a list of them.
    return report if isinstance(report, list) else [report]


def assignments(module):
    pairs = []
    for name, value in module.params["fields"].items():
        if isinstance(value, bool):
            module.fail_json(
                msg="fields: %s is %s, a YAML boolean; quote the choice text ('ON', 'OFF')"
                % (name, value))
        pairs.append("%s=%s" % (name, value))
    return pairs


def shown(side):
    # A choice by its text, a number by itself.
    return side.get("text", side["value"])


def differences(unit):
    changed = [{"field": d["field"], "before": shown(d["unit"]), "after": shown(d["apply"])}
               for d in unit.get("differences", [])]
    # Only bits outside every field differ: the apply rebuilds the words.
    if "words" in unit:
        changed.append({"field": "words", "before": unit["words"]["unit"],
                        "after": unit["words"]["apply"]})
    return changed


def diff_text(units, side, prefix_target):
    lines = []
    for unit in units:
        for change in unit["differences"]:
            prefix = unit["target"] + "  " if prefix_target else ""
            lines.append("%s%s: %s\n" % (prefix, change["field"], change[side]))
    return "".join(lines)


def main():
    module = AnsibleModule(
        argument_spec=dict(
            model=dict(type="str", required=True),
            target=dict(type="str"),
            all=dict(type="bool", default=False),
            fields=dict(type="dict", required=True),
            preset=dict(type="int"),
            retry=dict(type="int", default=0),
            korvelctl=dict(type="path"),
        ),
        mutually_exclusive=[("target", "all")],
        supports_check_mode=True,
    )
    params = module.params
    korvelctl = params["korvelctl"] or module.get_bin_path("korvelctl", required=True)

    # Options joined to their values, so an ID that starts with '-' stays a value.
    command = [korvelctl, "apply", "--model=" + params["model"], "--json",
               "--retry=%d" % params["retry"]]
    if params["preset"] is not None:
        command.append("--preset=%d" % params["preset"])
    fields = assignments(module)

    def run(addressing, *flags):
        # After "--" a field name is never taken for an option.
        return module.run_command(command + addressing + list(flags) + ["--"] + fields)

    addressing = ["--all"] if params["all"] else (
        ["--target=" + params["target"]] if params["target"] else [])
    planned = run(addressing, "--dry-run")
    if planned[0] not in (0, WOULD_CHANGE):
        fail_with(module, "korvelctl apply --dry-run", planned)
    try:
        report = as_list(json.loads(planned[1]))
    except ValueError:
        fail_with(module, "korvelctl apply --dry-run", planned)
    units = [{"target": unit["target"], "differences": differences(unit)} for unit in report]
    to_write = [unit for unit in units if unit["differences"]]

    outcome = dict(changed=bool(to_write), units=units)
    if module._diff:
        header = " ".join([params["model"]] + (
            ["preset %d" % params["preset"]] if params["preset"] is not None else []) + (
            ["--all"] if params["all"] else [params["target"] or "(the single unit)"]))
        outcome["diff"] = dict(before_header=header, after_header=header,
                               before=diff_text(to_write, "before", params["all"]),
                               after=diff_text(to_write, "after", params["all"]))
    if module.check_mode or not to_write:
        module.exit_json(**outcome)

    # Only the units that differ are written: the others are not touched at all.
    results = []
    for unit in to_write:
        unit_addressing = ["--target=" + unit["target"]] if params["all"] else addressing
        written = run(unit_addressing, "--rollback")
        try:
            results.extend(as_list(json.loads(written[1])))
        except ValueError:
            pass
        if written[0] != 0:
            outcome["results"] = results
            fail_with(module, "korvelctl apply --rollback", written, **outcome)
    outcome["results"] = results
    module.exit_json(**outcome)


if __name__ == "__main__":
    main()
