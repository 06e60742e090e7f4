// An unattended job over a settings store that was edited by hand, here or on another system.
#include <gtest/gtest.h>

#include <vector>

#include "test_support/smtp_test_server.h"
#include "test_support/temp_dir.h"

namespace quillmere::testing {
namespace {

// Malformed lines used to abort the program after the job had started, leaving its temporary
// log behind; and a store with CR LF line ends was not read, and the system log's rewrite of it
// dropped every mail setting. Now the job runs, mails its report and keeps the store's text.
TEST(MalformedStoreRunTest, JobRunsMailsAndKeepsTheStore) {
  for (const std::string line_end : {"\n", "\r\n"}) {
    SCOPED_TRACE(line_end == "\n" ? "LF" : "CR LF");
    TempDir dir;
    MakeDirs(dir / "home");
    SmtpTestServer server(dir / "server", {});
    ASSERT_NE(server.port(), 0);
    const std::vector<std::string> lines = {
        "; copied from the office machine",
        "",
        "[Software\\Brackenfold\\Quillmere\\1\\SMTP]",
        "\"MailServer\"=\"127.0.0.1\"",
        "\"SMTPPort\"=\"" + std::to_string(server.port()) + "\"",
        "\"FromAddress\"=\"sync@example.org\"",
        "\"ToAddress\"=\"admin@example.org\"",
        "\"Retries\"=\"1\"",
        "\"Organization\"=\"\\xZZ\"",
        "\"TimeOut\"=dword:",
        "\"Priority\"=dword:123456789",
    };
    std::string store;
    for (const std::string& line : lines) store += line + line_end;
    WriteFile(dir / "home/quillmere.registry", store);
    WriteFile(dir / "a/report.txt", "data");

    // No syslog daemon listens on the socket; the event source is still recorded in the store.
    const std::string command = "cd '" + dir.path() + "' && QUILLMERE_HOME='" + (dir / "home") +
                                "' TMPDIR='" + dir.path() + "' QUILLMERE_SYSLOG_SOCKET='" +
                                (dir / "no-syslog") + "' " + QUILLMERE_EXECUTABLE +
                                " /S /X /A /E /N /SRC:a /DST:b 2>'" + (dir / "stderr") + "'";
    const int status = RunCommand(command);
    EXPECT_TRUE(status == 0 || status == 1) << status << "\n" << ReadFile(dir / "stderr");
    EXPECT_EQ(ReadFile(dir / "b/report.txt"), "data");

    EXPECT_NE(server.Message(1).find("JOB END: "), std::string::npos) << server.Message(1);
    const std::string after = ReadFile(dir / "home/quillmere.registry");
    EXPECT_EQ(after.substr(0, store.size()), store) << after;
    EXPECT_NE(after.find("\"TypesSupported\"=dword:00000007" + line_end), std::string::npos)
        << after;

    std::string leftovers;
    RunCommand("ls '" + dir.path() + "' | grep '^syn.*\\.tmp$' || true", &leftovers);
    EXPECT_EQ(leftovers, "");
  }
}

}  // namespace
}  // namespace quillmere::testing
