/*
 * Drives the HTTP service end to end through TestServer's client, checking what the interface
 * depends on: CORS answers, the JSON error body for bad or unroutable requests, the request log
 * and multipart image uploads. Some tests hand TestServer a callback that adds a probe route to
 * the App's router, so a handler can echo what it got from ctx.body() or read_upload. Each test
 * starts its own server and asserts only on status, headers, the error code and bodies.
 */
#include <gtest/gtest.h>

#include "http/upload.h"
#include "tests/test_server.h"

namespace wirasta::testing {
namespace {

using nlohmann::json;

// Each listed origin must be echoed back exactly, with credentials allowed; any other origin gets
// 403 and no allow header.
TEST(Cors, PreflightAllowsTheInterfaceOriginsOnly) {
  TestServer server(false);
  for (const std::string origin : {"wirasta://app", "http://127.0.0.1:1420", "http://localhost:4174"}) {
    SCOPED_TRACE(origin);
    auto res = server.client().Options(
        "/api/me", {{"Origin", origin}, {"Access-Control-Request-Method", "GET"},
                    {"Access-Control-Request-Headers", "authorization"}});
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 204);
    EXPECT_EQ(res->get_header_value("Access-Control-Allow-Origin"), origin);
    EXPECT_EQ(res->get_header_value("Access-Control-Allow-Credentials"), "true");
    // These headers may list several names, so only Authorization and PATCH must appear, although
    // the request asked for the lowercase header name.
    EXPECT_NE(res->get_header_value("Access-Control-Allow-Headers").find("Authorization"), std::string::npos);
    EXPECT_NE(res->get_header_value("Access-Control-Allow-Methods").find("PATCH"), std::string::npos);
    // The value is compared whole, so the order and spacing of the exposed names are part of the
    // contract.
    EXPECT_EQ(res->get_header_value("Access-Control-Expose-Headers"), "set-auth-token, content-disposition");
  }
  auto refused = server.client().Options("/api/me", {{"Origin", "https://jahat.example"},
                                                     {"Access-Control-Request-Method", "GET"}});
  EXPECT_EQ(refused->status, 403);
  EXPECT_FALSE(refused->has_header("Access-Control-Allow-Origin"));
}

// A success, a 401 refusal and an unrouted path all carry the CORS headers, so the interface can
// read errors as well as the set-auth-token header.
TEST(Cors, EveryAnswerToAnAllowedOriginExposesTheTokenHeader) {
  TestServer server;
  const httplib::Headers from_ui = {{"Origin", kAllowedOrigin}};
  auto signed_in = server.client().Post("/api/auth/sign-in/email", from_ui,
                                        json{{"email", "owner@wirasta.test"}, {"password", kDemoPassword}}.dump(),
                                        "application/json");
  auto refused = server.client().Get("/api/me", from_ui);
  auto missing = server.client().Get("/api/tidak-ada", from_ui);
  for (const auto* res : {&signed_in, &refused, &missing}) {
    ASSERT_TRUE(*res);
    EXPECT_EQ((*res)->get_header_value("Access-Control-Allow-Origin"), kAllowedOrigin);
    EXPECT_EQ((*res)->get_header_value("Access-Control-Expose-Headers"), "set-auth-token, content-disposition");
  }
  EXPECT_EQ(refused->status, 401);
  // An unlisted origin is still answered, only without the allow header.
  EXPECT_FALSE(server.client().Get("/api/me", {{"Origin", "https://jahat.example"}})
                   ->has_header("Access-Control-Allow-Origin"));
}

// The bodies fail at different stages: not JSON, JSON that is not an object, a wrongly typed or
// missing field, and a 300 KiB email. Each must still give 400 with a string code and a non-empty
// message.
TEST(Contract, MalformedBodiesAre400WithAReadableError) {
  TestServer server;
  const std::vector<std::string> bodies = {
      "",
      "{",
      "[]",
      "null",
      "\"teks\"",
      R"({"email": 5, "password": "wirasta123"})",
      R"({"email": "owner@wirasta.test"})",
      R"({"email": "owner@wirasta.test", "password": ["wirasta123"]})",
      "{\"email\": \"" + std::string(300 * 1024, 'a') + "\"}",
  };
  for (const std::string& body : bodies) {
    SCOPED_TRACE(body.substr(0, 60));
    auto res = server.client().Post("/api/auth/sign-in/email", body, "application/json");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 400);
    const json error = json_of(res)["error"];
    EXPECT_TRUE(error["code"].is_string());
    EXPECT_FALSE(error["message"].get<std::string>().empty());
  }
  // Bodies beyond what the server reads at all get the same kind of answer.
  auto huge = server.client().Post("/api/auth/sign-in/email", std::string(13 * 1024 * 1024, ' '), "application/json");
  ASSERT_TRUE(huge);
  EXPECT_EQ(huge->status, 400);
  // The oversized body is marked by its own error code, not only by its status.
  EXPECT_EQ(json_of(huge)["error"]["code"], "BODY_TOO_LARGE");
}

// An unrouted path gives 404 NOT_FOUND and a known path under another method gives 405
// METHOD_NOT_ALLOWED, both as the JSON error body; of these requests, only /healthz answers in
// plain text.
TEST(Contract, UnknownPathsAndMethodsAnswerWithTheErrorBody) {
  TestServer server(false);
  struct Case {
    std::string method, path;
    int status;
    std::string code;
  };
  const std::vector<Case> cases = {
      {"GET", "/api/tidak-ada", 404, "NOT_FOUND"},
      {"GET", "/api/auth/sign-out", 405, "METHOD_NOT_ALLOWED"},
      {"DELETE", "/api/me", 405, "METHOD_NOT_ALLOWED"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.method + " " + c.path);
    auto res = c.method == "GET" ? server.client().Get(c.path) : server.client().Delete(c.path);
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, c.status);
    EXPECT_EQ(json_of(res)["error"]["code"], c.code);
  }
  auto health = server.client().Get("/healthz");
  EXPECT_EQ(health->status, 200);
  EXPECT_EQ(health->body, "ok\n");
}

// The probe echoes the "reason" field, showing that a JSON body sent with DELETE reaches
// ctx.body().
TEST(Contract, DeleteRequestsCarryAJsonBody) {
  TestServer server(false, [](App& app) {
    app.router().add("DELETE", "/api/probe/echo", Access::anyone(),
                     [](RequestContext& ctx) { ctx.send_json(200, {{"reason", ctx.body().text("reason")}}); });
  });
  auto res = server.client().Delete("/api/probe/echo", json{{"reason", "salah input"}}.dump(), "application/json");
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 200);
  EXPECT_EQ(json_of(res)["reason"], "salah input");
}

TEST(Contract, RequestLogNamesTheRequestButNoSecret) {
  TestServer server;
  // One kept-alive connection is served by one thread, so each request's log
  // line is written before the next request is read.
  httplib::Client client = server.client();
  client.set_keep_alive(true);
  ::testing::internal::CaptureStderr();
  auto signed_in = client.Post("/api/auth/sign-in/email",
                               json{{"email", "kasir@wirasta.test"}, {"password", kDemoPassword}}.dump(),
                               "application/json");
  const std::string token = signed_in->get_header_value("set-auth-token");
  // The token travels in both the query and the header; expecting "GET /api/me 200" also shows
  // that the query is left out of the logged path.
  client.Get("/api/me?token=" + token, {{"Authorization", "Bearer " + token}});
  client.Get("/healthz");
  // The /healthz request is read only after the /api/me line is written, so that line is already
  // in the capture.
  const std::string log = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find("POST /api/auth/sign-in/email 200"), std::string::npos) << log;
  EXPECT_NE(log.find("GET /api/me 200"), std::string::npos) << log;
  EXPECT_EQ(log.find(kDemoPassword), std::string::npos) << log;
  EXPECT_EQ(log.find(token), std::string::npos) << log;
}

// Fills size bytes with 0x11 between a JPEG start marker FF D8 FF and an end marker FF D9; size
// must be at least 5 for the two markers not to overlap.
std::string jpeg(std::size_t size) {
  std::string bytes(size, '\x11');
  bytes[0] = '\xFF', bytes[1] = '\xD8', bytes[2] = '\xFF';
  bytes[size - 2] = '\xFF', bytes[size - 1] = '\xD9';
  return bytes;
}

// The probe allows one text field, latitude, and one image part, selfie; the cases show that 1024
// is the largest accepted size and that true makes the image required.
TEST(Uploads, ImagesAreCheckedByTheirBytesAndTheFormStrictly) {
  TestServer server(false, [](App& app) {
    app.router().add("POST", "/api/probe/photo", Access::anyone(), [](RequestContext& ctx) {
      const UploadForm form = read_upload(ctx.request, {{"latitude"}, "selfie", 1024, true});
      ctx.send_json(200, {{"bytes", form.image->size()}, {"latitude", form.text.count("latitude") ? form.text.at("latitude") : ""}});
    });
  });
  // A PNG signature declared as image/jpeg: the check reads the bytes, not the declared type or
  // the file name.
  const std::string png = "\x89PNG\r\n\x1a\n" + std::string(40, '\0');
  struct Case {
    std::string label;
    httplib::MultipartFormDataItems items;
    int status;
    std::string code;
  };
  // The cut JPEG keeps 300 of its 600 bytes, so it lacks the end marker; jpeg(1025) is one byte
  // over the limit.
  const std::vector<Case> cases = {
      {"jpeg", {{"latitude", "-6.2", "", ""}, {"selfie", jpeg(600), "selfie.jpg", "image/jpeg"}}, 200, ""},
      {"png named jpg", {{"selfie", png, "selfie.jpg", "image/jpeg"}}, 400, "INVALID_IMAGE"},
      {"cut jpeg", {{"selfie", jpeg(600).substr(0, 300), "selfie.jpg", "image/jpeg"}}, 400, "INVALID_IMAGE"},
      {"too big", {{"selfie", jpeg(1025), "selfie.jpg", "image/jpeg"}}, 400, "FILE_TOO_LARGE"},
      {"missing", {{"latitude", "-6.2", "", ""}}, 400, "IMAGE_REQUIRED"},
      {"twice", {{"selfie", jpeg(100), "a.jpg", "image/jpeg"}, {"selfie", jpeg(100), "b.jpg", "image/jpeg"}}, 400,
       "BAD_REQUEST"},
      {"unknown part", {{"selfie", jpeg(100), "a.jpg", "image/jpeg"}, {"extra", "x", "", ""}}, 400, "BAD_REQUEST"},
      {"image as text field", {{"selfie", jpeg(100), "", ""}}, 400, "BAD_REQUEST"},
      {"part name not utf-8", {{"selfie", jpeg(100), "a.jpg", "image/jpeg"}, {"\xC3\x28", "x", "", ""}}, 400,
       "BAD_REQUEST"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    auto res = server.client().Post("/api/probe/photo", c.items);
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, c.status) << res->body;
    if (c.status == 200) {
      EXPECT_EQ(json_of(res)["bytes"], 600);
    } else {
      EXPECT_EQ(json_of(res)["error"]["code"], c.code);
    }
  }
  // A raw image body that is not multipart form data is refused.
  auto not_multipart = server.client().Post("/api/probe/photo", jpeg(100), "image/jpeg");
  EXPECT_EQ(not_multipart->status, 400);
}

}  // namespace
}  // namespace wirasta::testing
