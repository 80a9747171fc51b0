#!/usr/bin/python
# Copyright (c) 2026 The KorvelCtrl developers
# MIT License (see LICENSE in KorvelCtrl)

from __future__ import absolute_import, division, print_function

__metaclass__ = type

DOCUMENTATION = r"""
module: korvel_facts
short_description: Gather the Korvel video converters attached to a host
version_added: "1.0.0"
description:
  - Sets the fact C(korvel) - the device library in use, every attached Korvel unit with its
    model, target ID, firmware and REF and VIDEO status, and each model's list of target IDs.
  - Asks korvelctl (C(library), C(get-id), C(status), C(version), all with C(--json)) and
    changes nothing.
  - A model whose units korvelctl cannot tell apart (several without an ID, or a duplicated ID)
    keeps its unit count and korvelctl's message under C(models), and lists no units.
options:
  retry:
    description:
      - How many times korvelctl repeats a call that a busy unit refuses (C(--retry)), 0 to 20.
    type: int
    default: 0
  korvelctl:
    description:
      - The korvelctl program to run. By default the one on C(PATH).
      - The device library and bench come from its environment (C(KORVEL_LIBRARY),
        C(KORVEL_SIM_BENCH)); set them with the task's C(environment).
    type: path
attributes:
  check_mode:
    description: Reads only; runs the same in check mode.
    support: full
  diff_mode:
    description: Changes nothing, so shows no difference.
    support: none
  facts:
    support: full
requirements:
  - korvelctl of KorvelCtrl 1.0.0 on the managed host
author:
  - The KorvelCtrl developers
"""

EXAMPLES = r"""
- name: Find the converters
  korvelctrl.korvel.korvel_facts:

- name: Name every unit whose reference is missing
  ansible.builtin.debug:
    msg: "{{ item.model }} {{ item.target_id }} has no reference"
  loop: "{{ ansible_facts.korvel.units | selectattr('ref', 'defined') | rejectattr('ref') }}"
"""

RETURN = r"""
ansible_facts:
  description: The fact C(korvel).
  returned: always
  type: dict
  contains:
    korvel:
      description: What korvelctl sees on the host.
      type: dict
      contains:
        library:
          description: The device library file korvelctl loaded.
          type: str
          sample: /usr/lib/x86_64-linux-gnu/korvelctrl/libKorvelAPI.so
        models:
          description:
            - Per model, C(count), the units the library reports; C(target_ids), in device
              index order (an empty text for a unit without an ID); and C(error),
              korvelctl's message when the units could not be counted, listed or read.
          type: dict
          sample:
            selk: {count: 2, target_ids: [CAM1, CAM2], error: null}
        units:
          description:
            - Every unit read - C(model), C(target_id), C(firmware), C(ref), C(video),
              C(status_word); a unit whose read failed has C(error) with korvelctl's message
              in place of what could not be read.
          type: list
          elements: dict
          sample:
            - model: selk
              target_id: CAM1
              firmware: 1.0.0
              ref: true
              video: true
              status_word: "0x00000003"
"""

import json

from ansible.module_utils.basic import AnsibleModule


class Korvelctl:
    def __init__(self, module, program):
        self.module = module
        self.program = program
        self.retry = "--retry=%d" % module.params["retry"]

    def ask(self, *arguments):
        """korvelctl's JSON answer (also a partial one: --all prints every unit it read, with
        an error on those that failed), and its message on failure."""
        rc, out, err = self.module.run_command([self.program] + list(arguments) + ["--json"])
        try:
            answer = json.loads(out) if out.strip() else None
        except ValueError:
            answer = None
        return answer, (err.strip() or None) if rc != 0 else None


def read_model(korvelctl, model, count):
    units = []
    # A count the library could not give comes as the call's message.
    if not isinstance(count, int):
        return {"count": None, "target_ids": [], "error": count}, units
    found = {"count": count, "target_ids": [], "error": None}
    if count == 0:
        return found, units
    ids, error = korvelctl.ask("get-id", "--model=" + model, korvelctl.retry)
    found["target_ids"] = ids or []
    # Several units by their IDs; one by its ID too, so that it is reported under it.
    if count > 1:
        addressing = ["--all"]
    else:
        addressing = ["--target=" + ids[0]] if ids and ids[0] else []
    statuses, status_error = korvelctl.ask("status", "--model=" + model, korvelctl.retry,
                                           *addressing)
    versions, version_error = korvelctl.ask("version", "--model=" + model, korvelctl.retry,
                                            *addressing)
    found["error"] = error or (status_error if statuses is None else None) or (
        version_error if versions is None else None)
    if statuses is None and versions is None:
        return found, units
    statuses = statuses if isinstance(statuses, list) else [statuses]
    versions = versions if isinstance(versions, list) else [versions]
    by_target = {}
    for status in statuses:
        if status is None:
            continue
        unit = by_target.setdefault(status["target"], {"model": model,
                                                       "target_id": status["target"]})
        if "error" in status:
            unit["error"] = status["error"]
        else:
            unit.update(ref=status["ref"], video=status["video"],
                        status_word=status["status_word"])
    for version in versions:
        if version is None:
            continue
        unit = by_target.setdefault(version["target"], {"model": model,
                                                        "target_id": version["target"]})
        if "error" in version:
            unit.setdefault("error", version["error"])
        else:
            unit["firmware"] = version["version"]
    units.extend(by_target.values())
    return found, units


def main():
    module = AnsibleModule(
        argument_spec=dict(
            retry=dict(type="int", default=0),
            korvelctl=dict(type="path"),
        ),
        supports_check_mode=True,
    )
    program = module.params["korvelctl"] or module.get_bin_path("korvelctl", required=True)
    korvelctl = Korvelctl(module, program)

    # The library names the models and counts their units; nothing is listed twice here.
    library, error = korvelctl.ask("library")
    if error or not library:
        module.fail_json(msg=error or "korvelctl library gave no answer")
    facts = {"library": library["file"], "models": {}, "units": []}
    for model, count in library["units"].items():
        found, units = read_model(korvelctl, model, count)
        facts["models"][model] = found
        facts["units"].extend(units)
    module.exit_json(changed=False, ansible_facts={"korvel": facts})


if __name__ == "__main__":
    main()
