// The editor's web server: its built-in pages and its JSON API on one open design, on the
// loopback address only. Every request must carry the server's token and name this server as
// its Host (and Origin, when it has one), so that other sites the browser opens cannot reach
// the design.
#pragma once
#include "EditorDesign.h"

#include <atomic>
#include <memory>
#include <string>

namespace httplib {
class Server;
}

namespace Vorpal {

constexpr std::size_t kEditorBodyLimit = 1 << 20;

class EditorServer {
public:
    // design: borrowed; it must outlive the server.
    explicit EditorServer(EditorDesign& design);
    ~EditorServer();
    EditorServer(const EditorServer&) = delete;
    EditorServer& operator=(const EditorServer&) = delete;

    // Listens on 127.0.0.1:port (0: a free port); false with error when it cannot.
    bool Bind(int port, std::string& error);
    int Port() const { return port_; }
    const std::string& Token() const { return token_; }
    // http://127.0.0.1:PORT/?token=TOKEN
    std::string Address() const;
    // Answers requests until Stop; call once, after Bind.
    bool Run();
    // From any thread; Run returns once the requests under way are answered.
    void Stop();
    // Whether the page asked to quit and was let.
    bool QuitAsked() const { return quit_; }

private:
    void Route();

    EditorDesign& design_;
    std::unique_ptr<httplib::Server> server_;
    std::string token_;
    int port_ = 0;
    std::atomic<bool> quit_{false};
};

} // namespace Vorpal
