// The editor's API against a server on loopback, on a copy of the demo design: each answer
// against what the command line prints for the same view, edits saved byte for byte as
// vorpal edit writes them, and the rules that keep other sites and paths out.
#include "EditorPages.h"
#include "EditorServer.h"
#include "tools/vorpal/RunVorpal.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <csignal>
#include <cstdio>
#include <thread>

namespace {

using Vorpal::EditorDesign;
using Vorpal::EditorServer;

// Strips trailing newlines only, so the command line's output can be compared with the API's
// answers, which end without one.
std::string Trimmed(std::string text) {
    while (!text.empty() && text.back() == '\n')
        text.pop_back();
    return text;
}

// A copy of the demo design in a folder of its own.
struct DemoCopy {
    // Copies both demo files from the repository's examples into a fresh folder, so edits and
    // saves never touch the repository's own files.
    DemoCopy() {
        for (const char* name : {"demo.json", "demo.ucf"})
            VorT::WriteFile(folder.path + "/" + name,
                            VorT::ReadFile(VorT::Repo() + "/examples/demo/" + name));
    }
    std::string Netlist() const { return folder.path + "/demo.json"; }
    std::string Ucf() const { return folder.path + "/demo.ucf"; }
    VorT::TempDir folder;
};

// Each test gets its own demo copy, an opened design, and a server on a port the system picks,
// running on a thread of its own. An httplib client reaches it and sends the token with each
// request.
class EditorApi : public ::testing::Test {
protected:
    void SetUp() override {
        std::vector<Vorpal::Diagnostic> problems;
        ASSERT_TRUE(design.Open(problems));
        std::string error;
        // Port 0 lets the system choose a free port, which Port() reads back for the client.
        ASSERT_TRUE(server.Bind(0, error)) << error;
        serving = std::thread([this] { server.Run(); });
        client = std::make_unique<httplib::Client>("127.0.0.1", server.Port());
        // Polls the root page up to 200 times at 10 ms, about two seconds, until the server thread
        // answers, so no test races the server's start.
        for (int i = 0; i < 200 && !client->Get("/", Token()); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    void TearDown() override {
        // Stop has to come before the join; otherwise Run would not return and the join would
        // block.
        server.Stop();
        if (serving.joinable())
            serving.join();
    }
    // Each request sent by the helpers carries the server's token; a request without it is
    // answered 403, as the refusal table shows.
    httplib::Headers Token() const { return {{"X-Vorpal-Token", server.Token()}}; }
    httplib::Result Get(const std::string& path) { return client->Get(path.c_str(), Token()); }
    httplib::Result Post(const std::string& path, const std::string& body) {
        return client->Post(path.c_str(), Token(), body, "application/json");
    }
    httplib::Result Edit(const std::string& line) {
        // Wraps the line as the JSON body of an edit; Escaped escapes only double quotes, which is
        // what the edit lines here contain.
        return Post("/api/edit", "{\"line\": \"" + Escaped(line) + "\"}");
    }
    static std::string Escaped(const std::string& text) {
        std::string out;
        for (char c : text)
            out += c == '"' ? std::string("\\\"") : std::string(1, c);
        return out;
    }
    // Runs the vorpal command line in the scratch folder and expects exit code 0; the trimmed
    // output is the reference that the API's answers must match.
    std::string Cli(std::vector<std::string> args) {
        const VorT::Outcome run = VorT::RunVorpal(args, scratch.path);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        return Trimmed(run.out);
    }

    DemoCopy demo;
    VorT::TempDir scratch;
    // Members are initialised in declaration order, so demo's files exist before the design names
    // them, and the design exists before the server that holds it.
    EditorDesign design{{demo.Netlist(), {demo.Ucf()}, "", false}};
    EditorServer server{design};
    std::thread serving;
    std::unique_ptr<httplib::Client> client;
};

TEST_F(EditorApi, ViewsAnswerWhatTheCommandLinePrints) {
    const std::string n = demo.Netlist(), u = demo.Ucf();
    const struct {
        std::string path;
        std::string expected;
    } cases[] = {
        {"/api/pins", "{\"pins\":" + Cli({"list", "pins", n, u, "--json"}) + "}"},
        {"/api/constraints",
         "{\"constraints\":" + Cli({"list", "constraints", n, u, "--json"}) + "}"},
        {"/api/constraints?kind=PERIOD&file=demo.ucf",
         "{\"constraints\":" + Cli({"list", "constraints", n, u, "--json", "--kind", "PERIOD"}) +
             "}"},
        {"/api/matches?kind=inst&pattern=*",
         Cli({"query", n, u, "matches", "*", "--kind", "inst", "--json"})},
        {"/api/problems", "{\"summary\":\"19 constraints, 0 errors, 0 warnings\",\"diagnostics\":" +
                              Cli({"check", "--netlist", n, u, "--json"}) + "}"},
        {"/api/nets?pattern=led*&limit=2", R"({"names":["led<0>","led<1>"],"total":4})"},
        {"/api/design", "{\"netlist\":\"" + n + "\",\"files\":[{\"file\":\"" + u +
                            "\",\"modified\":false}],\"modified\":false}"},
        {"/api/changes", R"({"files":[]})"},
    };
    // Each view must equal the command line's JSON byte for byte, wrapped in the key the API uses
    // for it, and must be sent with a JSON content type.
    for (const auto& c : cases) {
        const auto res = Get(c.path);
        ASSERT_TRUE(res) << c.path;
        EXPECT_EQ(res->status, 200) << c.path;
        EXPECT_EQ(res->body, c.expected) << c.path;
        EXPECT_EQ(res->get_header_value("Content-Type"), "application/json") << c.path;
    }
    const auto blocks = Get("/api/blocks?limit=0");
    ASSERT_TRUE(blocks);
    // With limit=0 no names are listed but the total is still given; its value depends on the
    // design, so only the start of the body is checked.
    EXPECT_EQ(blocks->body.rfind(R"({"names":[],"total":)", 0), 0u) << blocks->body;
    const auto commands = Get("/api/commands");
    ASSERT_TRUE(commands);
    // The commands answer must contain the command line's JSON for the period command.
    EXPECT_NE(commands->body.find(Cli({"commands", "period", "--json"})), std::string::npos);
}

TEST_F(EditorApi, PagesAreServedFromTheProgram) {
    for (const auto& page : Vorpal::EmbeddedPages()) {
        const std::string name = page.name;
        // Every embedded page is served byte for byte, with index.html at the root. Its content
        // type must start with the type of its extension, and rfind at 0 allows parameters such as
        // a charset after the type.
        const auto res = Get(name == "index.html" ? "/" : "/" + name);
        ASSERT_TRUE(res) << name;
        EXPECT_EQ(res->status, 200) << name;
        EXPECT_EQ(res->body, std::string(reinterpret_cast<const char*>(page.bytes), page.size));
        const std::string type = res->get_header_value("Content-Type");
        for (const auto& [extension, expected] :
             {std::pair<std::string, std::string>{".html", "text/html"},
              {".js", "text/javascript"},
              {".css", "text/css"}})
            if (name.size() > extension.size() &&
                name.compare(name.size() - extension.size(), extension.size(), extension) == 0) {
                EXPECT_EQ(type.rfind(expected, 0), 0u) << name << ": " << type;
            }
    }
}

TEST_F(EditorApi, AnEditShowsInChangesAndSaveWritesWhatVorpalEditWrites) {
    const std::string line = "set net=clk LOC=P82";
    const std::string before = VorT::ReadFile(demo.Ucf());
    auto res = Edit(line);
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    EXPECT_EQ(res->body, R"({"ok":true,"notes":[]})");
    // The edit is held in memory until Save: the file on disk is unchanged, while the design
    // reports itself modified and the changes show a diff.
    EXPECT_EQ(VorT::ReadFile(demo.Ucf()), before) << "nothing is written before Save";
    EXPECT_NE(Get("/api/design")->body.find("\"modified\":true"), std::string::npos);
    const std::string changes = Get("/api/changes")->body;
    // The diff sits inside a JSON string, so the quotes of each constraint line appear escaped
    // with a backslash, the old line marked - and the new +.
    EXPECT_NE(changes.find(R"(-NET \"clk\" LOC = \"P80\")"), std::string::npos) << changes;
    EXPECT_NE(changes.find(R"(+NET \"clk\" LOC = \"P82\")"), std::string::npos) << changes;

    res = Post("/api/save", "");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->body, "{\"ok\":true,\"saved\":[\"" + demo.Ucf() + "\"]}");
    DemoCopy byCommand;
    // A second, untouched copy edited by the command line with the same line must give the same
    // bytes as the saved file; after Save no changes remain.
    Cli({"edit", byCommand.Netlist(), byCommand.Ucf(), "-e", line});
    EXPECT_EQ(VorT::ReadFile(demo.Ucf()), VorT::ReadFile(byCommand.Ucf()));
    EXPECT_EQ(Get("/api/changes")->body, R"({"files":[]})");
}

TEST_F(EditorApi, RevertDropsTheUnsavedEdits) {
    const std::string before = VorT::ReadFile(demo.Ucf());
    for (const char* line : {"period group=clk_grp name=TS_clk value=8 unit=ns",
                             R"(disable text='NET "rst" LOC = "P81"')"}) {
        const auto res = Edit(line);
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, 200) << line << ": " << res->body;
    }
    EXPECT_NE(Get("/api/changes")->body, R"({"files":[]})");
    // Revert drops both edits, the period constraint and the disabled line; the file on disk was
    // never written.
    const auto res = Post("/api/revert", "{}");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->body, R"({"ok":true})");
    EXPECT_EQ(Get("/api/changes")->body, R"({"files":[]})");
    EXPECT_EQ(VorT::ReadFile(demo.Ucf()), before);
}

// The check's answer follows every edit and a revert, though a large design's check is kept
// while nothing changes.
TEST_F(EditorApi, ProblemsFollowEditsAndRevert) {
    const struct {
        const char* line;    // "" for a revert
        const char* summary; // null: not asked
    } steps[] = {
        {"set net=clk SLEW=FAST", "20 constraints, 0 errors, 0 warnings"},
        {"", "19 constraints, 0 errors, 0 warnings"},
        {"period group=clk_grp name=TS_clk value=5", "19 constraints, 0 errors, 0 warnings"},
        {"", nullptr}, // the design read anew counts its revisions from the start again
        {"period group=nosuch_grp name=TS_x value=5", "21 constraints, 0 errors, 1 warning"},
    };
    EXPECT_NE(Get("/api/problems")->body.find("19 constraints"), std::string::npos);
    for (const auto& step : steps) {
        // An empty line sends a revert instead of an edit, and both must answer 200. A null
        // summary skips the check, and each summary is matched within the body, so the diagnostics
        // after it do not matter.
        ASSERT_EQ((*step.line ? Edit(step.line) : Post("/api/revert", ""))->status, 200);
        if (!step.summary)
            continue;
        const std::string problems = Get("/api/problems")->body;
        EXPECT_NE(problems.find(step.summary), std::string::npos) << step.line << ": " << problems;
    }
}

TEST_F(EditorApi, ARefusedLineIs422WithTheHostsMessageAndChangesNothing) {
    const struct {
        const char* line;
        const char* message;
    } cases[] = {
        {"period group=clk_grp name=TS_clk value=abc",
         "value=abc: not a number; value= takes a number such as 10 or 2.5"},
        {"set net=clk FROBNICATE=1", "unknown attribute"},
        {"set net=clk LOC=P81", ""},
        {"frobnicate x=1", ""},
    };
    // Each refused edit answers 422 with an ok-false body whose error holds the message, and
    // leaves no change behind; an empty message is found in any body, so those rows check only the
    // status and form.
    for (const auto& c : cases) {
        const auto res = Edit(c.line);
        ASSERT_TRUE(res) << c.line;
        EXPECT_EQ(res->status, 422) << c.line;
        EXPECT_EQ(res->body.rfind(R"({"ok":false,"error":")", 0), 0u) << res->body;
        EXPECT_NE(res->body.find(c.message), std::string::npos) << res->body;
        EXPECT_EQ(Get("/api/changes")->body, R"({"files":[]})") << c.line;
    }
}

TEST_F(EditorApi, OtherSitesPathsAndBadRequestsAreRefused) {
    const std::string port = std::to_string(server.Port()), token = server.Token();
    const std::string self = "127.0.0.1:" + port;
    const httplib::Headers t{{"X-Vorpal-Token", token}};
    // Copies the token header and adds one more, so these cases are refused, or accepted, by that
    // added header alone.
    const auto with = [&](const char* key, const std::string& value) {
        httplib::Headers headers = t;
        headers.emplace(key, value);
        return headers;
    };
    // One byte over 1 MiB, so the body goes past the limit and is answered 413.
    const std::string big((1 << 20) + 1, ' ');
    const httplib::Headers cookie{{"Cookie", "a=b; vorpal_token=" + token}};
    const struct {
        const char* what;
        const char* method;
        std::string path;
        httplib::Headers headers;
        std::string body;
        int status;
    } cases[] = {
        {"no token", "GET", "/api/pins", {}, "", 403},
        {"a wrong token", "GET", "/api/pins", {{"X-Vorpal-Token", std::string(32, '0')}}, "", 403},
        {"the token as a parameter", "GET", "/api/pins?token=" + token, {}, "", 200},
        {"the token as a cookie", "GET", "/api/pins", cookie, "", 200},
        {"another Host", "GET", "/api/pins", with("Host", "evil.test:" + port), "", 403},
        {"localhost as Host", "GET", "/api/pins", with("Host", "localhost:" + port), "", 200},
        {"a foreign Origin", "POST", "/api/save", with("Origin", "http://evil.test"), "", 403},
        {"its own Origin", "POST", "/api/save", with("Origin", "http://" + self), "", 200},
        {"a path out of the tree", "GET", "/../etc/passwd", t, "", 404},
        {"a path out of the API", "GET", "/api/../x", t, "", 404},
        {"a file of the system", "GET", "/etc/passwd", t, "", 404},
        {"the design's own file", "GET", "/demo.ucf", t, "", 404},
        {"a body above 1 MiB", "POST", "/api/edit", t, big, 413},
        {"malformed JSON", "POST", "/api/edit", t, "{\"line\": ", 400},
        {"no line", "POST", "/api/edit", t, "{\"lines\": \"x\"}", 400},
        {"a force that is no flag", "POST", "/api/quit", t, "{\"force\": 1}", 400},
        {"GET of an action", "GET", "/api/save", t, "", 405},
    };
    // The token is accepted from the header, from a token query parameter or from the vorpal_token
    // cookie. A foreign Host, or a foreign Origin on a POST, is refused, and any path outside the
    // served pages and API, the design's own file included, gives 404. Every refusal must answer
    // with a JSON error body.
    for (const auto& c : cases) {
        const auto res = std::string(c.method) == "GET"
                             ? client->Get(c.path.c_str(), c.headers)
                             : client->Post(c.path.c_str(), c.headers, c.body, "application/json");
        ASSERT_TRUE(res) << c.what;
        EXPECT_EQ(res->status, c.status) << c.what << ": " << res->body;
        if (c.status != 200) {
            EXPECT_EQ(res->body.rfind("{\"error\":\"", 0), 0u) << c.what << ": " << res->body;
        }
    }
    // Opening the root with the token in the query sets it as a strict, HttpOnly cookie for the
    // whole site, so the pages' later requests carry it.
    const auto res = client->Get(("/?token=" + token).c_str());
    ASSERT_TRUE(res);
    EXPECT_EQ(res->get_header_value("Set-Cookie"),
              "vorpal_token=" + token + "; SameSite=Strict; HttpOnly; Path=/");
    // The token is 32 lowercase hexadecimal characters.
    EXPECT_EQ(token.size(), 32u);
    EXPECT_EQ(token.find_first_not_of("0123456789abcdef"), std::string::npos);
}

TEST_F(EditorApi, QuitWithUnsavedChangesIsRefusedUnlessForced) {
    ASSERT_EQ(Edit("set net=clk LOC=P82")->status, 200);
    // Quit with unsaved edits and force false answers 409, lists the modified files and leaves
    // QuitAsked false; force true is accepted and asks the server to quit.
    auto res = Post("/api/quit", "{\"force\": false}");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 409);
    EXPECT_EQ(res->body, "{\"error\":\"unsaved changes\",\"files\":[\"" + demo.Ucf() + "\"]}");
    EXPECT_FALSE(server.QuitAsked());
    res = Post("/api/quit", "{\"force\": true}");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->body, R"({"ok":true})");
    EXPECT_TRUE(server.QuitAsked());
}

// vorpal serve itself: the address it prints, and what Ctrl-C says with and without unsaved
// changes.
TEST(VorpalServe, CtrlCStopsItAndTellsOfUnsavedChanges) {
    // Runs the real program twice, first without and then with an edit. It must print its address
    // with the token, and on SIGINT exit 0, or exit 1 with a message naming the unsaved file,
    // saving nothing.
    for (const bool edited : {false, true}) {
        DemoCopy demo;
        const std::string out = demo.folder.path + "/out", err = demo.folder.path + "/err";
        const pid_t child = fork();
        if (child == 0) {
            // In the child, standard output and error go to files of the folder; 126 marks a
            // failed redirect and 127 a failed exec, and both show as a wrong exit status.
            if (!freopen(out.c_str(), "w", stdout) || !freopen(err.c_str(), "w", stderr))
                _exit(126);
            execl(VORPAL_PATH, VORPAL_PATH, "serve", demo.Netlist().c_str(), demo.Ucf().c_str(),
                  "--no-browser", static_cast<char*>(nullptr));
            _exit(127);
        }
        std::string address;
        // Polls the output file up to 500 times at 20 ms, about ten seconds, until its first line
        // is complete.
        for (int i = 0; i < 500 && address.find('\n') == std::string::npos; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            address = VorT::ReadFile(out);
        }
        const std::string prefix = "http://127.0.0.1:";
        ASSERT_EQ(address.rfind(prefix, 0), 0u) << address << VorT::ReadFile(err);
        // stoi reads the port's digits and stops at the slash; the token is what follows the six
        // characters of "token=", less the newline.
        const int port = std::stoi(address.substr(prefix.size()));
        const std::string token = Trimmed(address.substr(address.find("token=") + 6));
        // Rebuilding the whole line from its parts checks that nothing else was printed.
        EXPECT_EQ(address, prefix + std::to_string(port) + "/?token=" + token + "\n");
        if (edited) {
            httplib::Client client("127.0.0.1", port);
            const auto res = client.Post("/api/edit", {{"X-Vorpal-Token", token}},
                                         R"({"line": "set net=clk LOC=P82"})", "application/json");
            ASSERT_TRUE(res);
            EXPECT_EQ(res->status, 200);
        }
        // SIGINT is the signal Ctrl-C sends; the program must then exit normally rather than die
        // by the signal.
        kill(child, SIGINT);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), edited ? 1 : 0);
        EXPECT_EQ(VorT::ReadFile(err),
                  edited ? "vorpal: unsaved changes in " + demo.Ucf() + ", not saved\n" : "");
    }
}

} // namespace
