# shellcheck shell=bash
# Sourced by the screenshot scripts. keep_picture DRAWN COMMITTED puts the picture just drawn in
# the committed one's place, and warns when the two differ: the program draws otherwise than the
# picture in the repository shows, which a commit should either mean or fix.
keep_picture() {
  local drawn=$1 committed=$2
  if ! git cat-file -e "HEAD:$committed" 2>/dev/null; then
    echo "screenshots: $committed is new"
  elif ! git show "HEAD:$committed" | cmp -s - "$drawn"; then
    echo "screenshots: warning: $committed differs from the committed picture; the build draws it otherwise now" >&2
  fi
  cp "$drawn" "$committed"
}
