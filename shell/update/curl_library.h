#pragma once
// libcurl, opened on the first download rather than when the host starts:
// together with the TLS, LDAP, SSH and RTMP libraries it pulls in it is about
// a dozen files the dynamic loader would otherwise read and relocate before
// the window can open.
#include <curl/curl.h>

namespace wirasta::update {

struct CurlLibrary {
  CURL* (*easy_init)();
  CURLcode (*easy_setopt)(CURL*, CURLoption, ...);
  CURLcode (*easy_perform)(CURL*);
  CURLcode (*easy_getinfo)(CURL*, CURLINFO, ...);
  void (*easy_cleanup)(CURL*);
  const char* (*easy_strerror)(CURLcode);
};

// Opened and globally initialised once, from any thread; nullptr when the
// library is not installed or lacks one of the functions.
const CurlLibrary* curl_library();

}  // namespace wirasta::update
