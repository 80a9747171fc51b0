#!/bin/sh
# Runs a tool (the arguments) and shapes its --help-all text for help2man: the commands become
# a section with a subsection each, and the exit statuses a section of their own. A one-paragraph
# summary of them ("Exit status: 0 ...; 1 ...") is left out: the page's include file has the
# section in full. The text is wrapped as for 80 columns, whatever the terminal of the build.
COLUMNS=80 "$@" | sed -e 's/^Commands:$/*Commands*/' -e 's/^Exit status:$/*Exit status*/' \
    -e '/^Exit status: ./,/^$/d' \
    -e 's/^\([a-z][a-z-]*\)$/\1:/' -e 's/^  \(Options\|Arguments\):$//'
