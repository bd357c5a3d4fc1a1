#include "EditorServer.h"

#include "EditorPages.h"
#include "Json.h"

#include <httplib.h>
#include <simdjson.h>

#include <sys/random.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <map>

namespace Vorpal {

namespace {

using Request = httplib::Request;
using Response = httplib::Response;
using Handled = httplib::Server::HandlerResponse;

constexpr const char* kJson = "application/json";
// The cookie that carries the token once the page has been opened with it.
constexpr const char* kCookie = "vorpal_token";

// 32 hex digits from the system's random source; empty when it gives none.
std::string NewToken() {
    // 16 random bytes become the 32 hex digits.
    unsigned char bytes[16];
    std::size_t got = 0;
    while (got < sizeof bytes) {
        // getrandom may give fewer bytes than asked, so the loop continues until all are filled;
        // an error or zero gives an empty token, which Bind then refuses.
        const ssize_t n = getrandom(bytes + got, sizeof bytes - got, 0);
        if (n <= 0)
            return {};
        got += std::size_t(n);
    }
    std::string token;
    char digits[3];
    for (unsigned char b : bytes) {
        // %02x keeps a leading zero so each byte takes two digits, such as 0x0a giving "0a"; three
        // chars leave room for the terminator.
        std::snprintf(digits, sizeof digits, "%02x", b);
        token += digits;
    }
    return token;
}

// Compares in time independent of where the texts differ, so the token cannot be guessed
// a digit at a time.
bool SameToken(const std::string& given, const std::string& token) {
    // An empty token matches nothing, so a missing token never passes.
    if (given.size() != token.size() || token.empty())
        return false;
    unsigned char differ = 0;
    // The OR of the XORs is zero only when every byte matches, and the loop always runs the full
    // length whatever the first difference.
    for (std::size_t i = 0; i < token.size(); ++i)
        differ |= static_cast<unsigned char>(given[i] ^ token[i]);
    return differ == 0;
}

// For "a=1; vorpal_token=ab" the first pair "a=1" fails, the second loses its leading space and
// gives "ab"; the name must be followed directly by "=".
std::string CookieValue(const std::string& header, const std::string& name) {
    for (std::size_t at = 0; at < header.size();) {
        // When no ';' is left, find gives npos and min turns it into the header's end.
        const std::size_t end = std::min(header.find(';', at), header.size());
        std::string pair = header.substr(at, end - at);
        pair.erase(0, pair.find_first_not_of(' '));
        if (pair.compare(0, name.size() + 1, name + "=") == 0)
            return pair.substr(name.size() + 1);
        at = end + 1;
    }
    return {};
}

// Only the text after the last dot counts, so "app.min.js" is JavaScript; a name without a dot is
// served as octet-stream.
const char* ContentType(const std::string& name) {
    const auto dot = name.rfind('.');
    const std::string extension = dot == std::string::npos ? "" : name.substr(dot + 1);
    static const std::map<std::string, const char*> types = {
        {"html", "text/html; charset=utf-8"},
        {"js", "text/javascript; charset=utf-8"},
        {"css", "text/css; charset=utf-8"},
        {"svg", "image/svg+xml"},
        {"png", "image/png"},
        {"json", kJson},
        {"ico", "image/x-icon"},
        {"txt", "text/plain; charset=utf-8"}};
    const auto found = types.find(extension);
    return found == types.end() ? "application/octet-stream" : found->second;
}

void Answer(Response& res, const ApiAnswer& answer) {
    res.status = answer.status;
    res.set_content(answer.json, kJson);
}

void Fail(Response& res, int status, const std::string& message) {
    Answer(res, {status, ErrorJson(message)});
}

// The body as a JSON object; an empty body, when allowed, reads as {}. False after answering
// 400 when it is not one.
bool ReadBody(const Request& req, Response& res, bool emptyAllowed, simdjson::dom::parser& parser,
              simdjson::dom::object& body) {
    // A body of only whitespace counts as empty.
    const bool empty = req.body.find_first_not_of(" \t\r\n") == std::string::npos;
    if (empty && !emptyAllowed) {
        Fail(res, 400, "the request needs a JSON object as its body");
        return false;
    }
    simdjson::dom::element document;
    // Each simdjson get returns a nonzero error on failure; an allowed empty body parses as "{}"
    // and gives an empty object.
    if (parser.parse(empty ? std::string("{}") : req.body).get(document) ||
        document.get_object().get(body)) {
        Fail(res, 400, "the request body is not a JSON object");
        return false;
    }
    return true;
}

// A whole number of at most nine digits, else fallback when absent; -1 when malformed.
long Count(const Request& req, const char* name, long fallback) {
    if (!req.has_param(name))
        return fallback;
    const std::string text = req.get_param_value(name);
    // At most nine digits keep the value below 10^9, so stol cannot overflow; "0" gives 0, and
    // "-5" or "1e3" give -1.
    if (text.empty() || text.size() > 9 ||
        text.find_first_not_of("0123456789") != std::string::npos)
        return -1;
    return std::stol(text);
}

std::string Param(const Request& req, const char* name, const char* fallback = "") {
    return req.has_param(name) ? req.get_param_value(name) : fallback;
}

} // namespace

EditorServer::EditorServer(EditorDesign& design)
    : design_(design), server_(std::make_unique<httplib::Server>()), token_(NewToken()) {}

EditorServer::~EditorServer() {
    Stop();
}

std::string EditorServer::Address() const {
    // The address carries the token, so opening it passes the check and sets the cookie.
    return "http://127.0.0.1:" + std::to_string(port_) + "/?token=" + token_;
}

bool EditorServer::Bind(int port, std::string& error) {
    // With no token every request would be refused, so Bind fails first.
    if (token_.empty()) {
        error = "no token could be made: the system's random source gave nothing";
        return false;
    }
    if (port < 0 || port > 65535) {
        error =
            "--port " + std::to_string(port) + " is no port; give 1 to 65535, or 0 for a free one";
        return false;
    }
    // Port 0 lets the library pick a free port and records it; otherwise the asked port is kept,
    // or -1 when binding fails.
    port_ = port == 0 ? server_->bind_to_any_port("127.0.0.1")
                      : (server_->bind_to_port("127.0.0.1", port) ? port : -1);
    if (port_ <= 0) {
        error = "cannot listen on 127.0.0.1:" + std::to_string(port) + ": " + std::strerror(errno) +
                (port ? "; give another --port, or 0 for a free one" : "");
        return false;
    }
    // Routes are installed only after binding, because the Host and Origin checks compare against
    // port_.
    Route();
    return true;
}

bool EditorServer::Run() {
    return server_->listen_after_bind();
}

void EditorServer::Stop() {
    if (server_)
        server_->stop();
}

void EditorServer::Route() {
    auto& s = *server_;
    // Bodies above kEditorBodyLimit are refused by the library with 413, which the error handler
    // words.
    s.set_payload_max_length(kEditorBodyLimit);
    // Connections a browser keeps open must not hold up a stop for long.
    s.set_keep_alive_timeout(1);
    const std::string port = std::to_string(port_);
    s.set_pre_routing_handler([this, port](const Request& req, Response& res) {
        // These headers are set before any check, so refusals carry them too.
        res.set_header("Cache-Control", "no-store");
        res.set_header("X-Content-Type-Options", "nosniff");
        res.set_header("Referrer-Policy", "no-referrer");
        res.set_header("X-Frame-Options", "DENY");
        res.set_header("Content-Security-Policy", "frame-ancestors 'none'");
        const std::string host = req.get_header_value("Host");
        // Only the two loopback names with this exact port pass; any other Host is refused with
        // 403.
        if (host != "127.0.0.1:" + port && host != "localhost:" + port) {
            Fail(res, 403, "the Host of the request must be 127.0.0.1:" + port);
            return Handled::Handled;
        }
        // A request without an Origin passes this check; one with it must come from this server's
        // own address.
        if (req.has_header("Origin")) {
            const std::string origin = req.get_header_value("Origin");
            if (origin != "http://127.0.0.1:" + port && origin != "http://localhost:" + port) {
                Fail(res, 403, "requests from another site are refused");
                return Handled::Handled;
            }
        }
        // The token is accepted from the query, the X-Vorpal-Token header or the cookie.
        const bool byParam = SameToken(Param(req, "token"), token_);
        if (!byParam && !SameToken(req.get_header_value("X-Vorpal-Token"), token_) &&
            !SameToken(CookieValue(req.get_header_value("Cookie"), kCookie), token_)) {
            Fail(res, 403,
                 "the editor's token is missing or wrong: open the address that "
                 "vorpal serve printed");
            return Handled::Handled;
        }
        // A token from the query sets the cookie, so the page's later requests carry it without
        // the parameter; SameSite=Strict keeps other sites' requests from sending it and HttpOnly
        // keeps page scripts from reading it.
        if (byParam)
            res.set_header("Set-Cookie", std::string(kCookie) + "=" + token_ +
                                             "; SameSite=Strict; HttpOnly; Path=/");
        // Unhandled hands the request on to the GET and POST routes.
        return Handled::Unhandled;
    });
    s.set_error_handler([](const Request& req, Response& res) {
        // A body already set by Fail is kept; only the library's own errors get a text here.
        if (!res.body.empty())
            return;
        const char* why = res.status == 404   ? "no such page"
                          : res.status == 413 ? "the request body is larger than 1 MiB"
                          : res.status == 405 ? "that method is not allowed here"
                                              : "the request could not be read";
        res.set_content(ErrorJson(std::string(why) + ": " + req.method + " " + req.path), kJson);
    });
    // A thrown exception answers 500 with its what(); anything not derived from std::exception is
    // reported as "unknown".
    s.set_exception_handler([](const Request&, Response& res, std::exception_ptr error) {
        std::string what = "unknown";
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            what = e.what();
        } catch (...) {
        }
        Fail(res, 500, "the request failed: " + what);
    });

    using Get = std::function<ApiAnswer(const Request&)>;
    // The handlers keep a reference to design_, so the EditorDesign must outlive the server.
    auto& d = design_;
    const std::map<std::string, Get> gets = {
        {"/api/design", [&d](const Request&) { return d.Design(); }},
        {"/api/pins", [&d](const Request&) { return d.Pins(); }},
        {"/api/constraints",
         [&d](const Request& r) {
             return d.Constraints(Param(r, "file"), Param(r, "kind"), Param(r, "target"));
         }},
        {"/api/matches",
         [&d](const Request& r) {
             return d.Matches(Param(r, "kind", "net"), Param(r, "pattern"));
         }},
        {"/api/problems", [&d](const Request&) { return d.Problems(); }},
        {"/api/commands", [&d](const Request&) { return d.Commands(); }},
        {"/api/changes", [&d](const Request&) { return d.Changes(); }},
    };
    const std::vector<std::string> posts = {"/api/edit", "/api/save", "/api/revert", "/api/quit"};
    auto wrongMethod = [](Response& res, const char* allowed) {
        res.set_header("Allow", allowed);
        Fail(res, 405, std::string("use ") + allowed + " here");
    };

    // GET order: the API table, then nets and blocks with their limit, then POST-only paths with
    // 405, then the embedded pages, and finally 404.
    s.Get(R"(/.*)", [this, gets, posts, wrongMethod](const Request& req, Response& res) {
        const auto get = gets.find(req.path);
        if (get != gets.end())
            return Answer(res, get->second(req));
        if (req.path == "/api/nets" || req.path == "/api/blocks") {
            // The limit defaults to 200 and is -1 when malformed.
            const long limit = Count(req, "limit", 200);
            if (limit < 0)
                return Fail(res, 400, "limit must be a whole number");
            return Answer(res, design_.Names(req.path == "/api/nets", Param(req, "pattern", "*"),
                                             std::size_t(limit)));
        }
        for (const auto& post : posts)
            if (req.path == post)
                return wrongMethod(res, "POST");
        // "/" serves index.html and "/app.js" looks up "app.js".
        const std::string name = req.path == "/" ? "index.html" : req.path.substr(1);
        for (const auto& page : EmbeddedPages())
            if (name == page.name)
                return res.set_content(reinterpret_cast<const char*>(page.bytes), page.size,
                                       ContentType(name));
        Fail(res, 404, "no such page: " + req.path);
    });

    s.Post(R"(/.*)", [this, gets, wrongMethod](const Request& req, Response& res) {
        // Each request gets its own parser, so concurrent posts share no parser state.
        simdjson::dom::parser parser;
        simdjson::dom::object body;
        if (req.path == "/api/edit") {
            if (!ReadBody(req, res, false, parser, body))
                return;
            std::string_view line;
            // A missing line, or one that is not a string, answers 400.
            if (body["line"].get_string().get(line))
                return Fail(res, 400, "the body needs \"line\": the editing command as a text");
            return Answer(res, design_.Edit(std::string(line)));
        }
        if (req.path == "/api/save" || req.path == "/api/revert") {
            if (!ReadBody(req, res, true, parser, body))
                return;
            return Answer(res, req.path == "/api/save" ? design_.Save() : design_.Revert());
        }
        if (req.path == "/api/quit") {
            if (!ReadBody(req, res, true, parser, body))
                return;
            bool force = false;
            auto field = body["force"];
            // An absent force stays false; a force that is present but not a boolean answers 400.
            if (field.error() != simdjson::NO_SUCH_FIELD && field.get_bool().get(force))
                return Fail(res, 400, "\"force\" must be true or false");
            const std::vector<std::string> modified = design_.ModifiedFiles();
            // Unsaved files block a quit with 409 and are listed, unless force is true.
            if (!modified.empty() && !force)
                return Answer(res, {409, JsonObject({{"error", JsonString("unsaved changes")},
                                                     {"files", JsonArray(modified)}})});
            // The server is not stopped here; quit_ only records the request.
            quit_ = true;
            return Answer(res, {200, JsonObject({{"ok", "true"}})});
        }
        // GET-only paths sent as POST answer 405 with Allow: GET.
        if (gets.count(req.path) || req.path == "/api/nets" || req.path == "/api/blocks")
            return wrongMethod(res, "GET");
        Fail(res, 404, "no such page: " + req.path);
    });
}

} // namespace Vorpal
