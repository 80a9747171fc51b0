#ifndef KORVEL_SERVICE_TOKEN_FILE_H
#define KORVEL_SERVICE_TOKEN_FILE_H

#include <string>
#include <string_view>

namespace korvel::service {

// The token a client must send. The file must be a regular file of the caller's that nobody
// else may read or write (mode 0600 or 0400 where files have modes); its first line is the
// token, at least 16 bytes. Throws std::runtime_error saying what is wrong.
std::string ReadTokenFile(const std::string& path);

// "Bearer TOKEN" against the token, in time that does not depend on where they differ.
bool BearerMatches(std::string_view authorization, std::string_view token);

}  // namespace korvel::service

#endif
