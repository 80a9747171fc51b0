# shellcheck shell=bash
# Sourced by the build scripts, from the repository's root. Each script configures with one of
# CMakePresets.json's presets, in the preset's folder or in one its KORVEL_*_BUILD_DIR variable
# names. Builds and tests run one job per core, as many as memory allows (a sanitized
# compile takes up to about 1.5 GiB); KORVEL_JOBS=N sets the count.
korvel_jobs=${KORVEL_JOBS:-}
if [ -z "$korvel_jobs" ]; then
  korvel_jobs=$(nproc)
  korvel_memory_jobs=$(awk '/^MemAvailable:/ { print int($2 / 1572864) }' /proc/meminfo 2>/dev/null || true)
  if [ -n "$korvel_memory_jobs" ] && [ "$korvel_memory_jobs" -lt "$korvel_jobs" ]; then
    korvel_jobs=$(( korvel_memory_jobs > 1 ? korvel_memory_jobs : 1 ))
  fi
fi
