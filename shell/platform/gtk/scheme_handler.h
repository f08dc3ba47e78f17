#pragma once
#include <webkit2/webkit2.h>

#include <memory>
#include <string>

#include "embed/decoded_files.h"
#include "embed/file_table.h"

namespace wirasta::platform::gtk {

// Answers the requests of the interface's scheme from the file table. The
// entry document and the files it names start decoding on construction, off
// the main thread; any other file is decoded on a worker thread when asked
// for, so the main loop never waits on Brotli.
class InterfaceScheme {
 public:
  InterfaceScheme(const embed::FileTable& files, std::string expected_host);

  void answer(WebKitURISchemeRequest* request);

 private:
  const embed::FileTable& files_;
  std::string expected_host_;
  std::shared_ptr<embed::DecodedFiles> decoded_;  // shared with decoding tasks that may outlive the host
};

}  // namespace wirasta::platform::gtk
