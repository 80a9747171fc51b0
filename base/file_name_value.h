// The check every option that names a file shares.
#ifndef KORVEL_BASE_FILE_NAME_VALUE_H
#define KORVEL_BASE_FILE_NAME_VALUE_H

namespace CLI {
class Validator;
}

namespace korvel::base {

// Refuses an empty value: it is an unset shell variable far more often than a wish, and taken
// as "no file" it would drop a save silently or shape the default bench instead of the one meant.
CLI::Validator FileNameValue();

}  // namespace korvel::base

#endif
