#pragma once
#include <webkit2/webkit2.h>

#include <string>

#include "embed/file_table.h"

namespace wirasta::platform::gtk {

// Answers one request of the interface's scheme from the file table.
void answer_scheme_request(WebKitURISchemeRequest* request, const embed::FileTable& files,
                           const std::string& expected_host);

}  // namespace wirasta::platform::gtk
