#include <gtest/gtest.h>

#include <functional>

#include "tests/test_server.h"

namespace wirasta::testing {
namespace {

// Every answer, whatever its status and wherever it was decided (a handler,
// the access check, the route table), is dated by the service's clock, not
// the machine's.
TEST(AnswerDate, EveryAnswerCarriesTheServiceClock) {
  TestServer server;
  // A whole minute far from the machine's clock; the clock runs on from it,
  // so the check reads up to the minute.
  server.app().clock().set(*parse_instant("2031-07-04T09:15:00.000Z"));
  const std::string budi = server.sign_in("karyawan@wirasta.test");
  const std::string no_employee = server.sign_in("tanpa-karyawan@wirasta.test");
  const std::string expected = "Fri, 04 Jul 2031 09:15:";

  const auto clock_in = [&](const std::string& token, const std::string& latitude) {
    httplib::MultipartFormDataItems items = {{"latitude", latitude, "", ""},
                                            {"longitude", "119.4881", "", ""},
                                            {"accuracyM", "10", "", ""}};
    return server.client().Post("/api/attendance/clock-in", {{"Authorization", "Bearer " + token}}, items);
  };
  struct Case {
    std::string name;
    std::function<httplib::Result()> send;
    int status;
  };
  const std::vector<Case> cases = {
      {"success", [&] { return server.get("/api/attendance/today", budi); }, 200},
      {"unreadable body", [&] { return server.client().Post("/api/auth/sign-in/email", "{", "application/json"); }, 400},
      {"invalid position", [&] { return clock_in(budi, "-91"); }, 400},
      {"no session", [&] { return server.get("/api/attendance/today"); }, 401},
      {"missing right", [&] { return server.post("/api/branches", {{"name", "Cabang Baru"}}, budi); }, 403},
      {"unknown path", [&] { return server.get("/api/nothing-here", budi); }, 404},
      {"wrong method", [&] { return server.send("DELETE", "/api/attendance/today", nullptr, budi); }, 405},
      {"no employee", [&] { return clock_in(no_employee, "-5.1339"); }, 422},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto res = c.send();
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, c.status) << res->body;
    EXPECT_EQ(res->get_header_value_count("Date"), 1u);
    const std::string date = res->get_header_value("Date");
    EXPECT_EQ(date.substr(0, expected.size()), expected) << date;
    EXPECT_EQ(date.size(), expected.size() + 6) << date;  // "SS GMT"
    EXPECT_EQ(date.substr(date.size() - 4), " GMT") << date;
  }
}

}  // namespace
}  // namespace wirasta::testing
