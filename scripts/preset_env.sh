# shellcheck shell=bash
# Sourced by the build scripts, from the repository's root. Each script configures with one of
# CMakePresets.json's presets, in the preset's folder or in one its KORVEL_*_BUILD_DIR variable
# names; as a build preset cannot build another folder, builds and tests take the job count
# from the presets' file here.
korvel_jobs=$(python3 -c 'import json
presets = json.load(open("CMakePresets.json"))["buildPresets"]
print(next(p["jobs"] for p in presets if p["name"] == "base"))')
