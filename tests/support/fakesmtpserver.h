#pragma once
// A small SMTP server on 127.0.0.1 for tests of mail senders: plain POSIX sockets on one
// thread, one session at a time. It offers STARTTLS with a certificate for 127.0.0.1 issued
// by a test authority made at run time (caFile() is the root a client must trust), takes
// AUTH PLAIN, and records what each session said. It can refuse STARTTLS, not offer it, or
// refuse the sender, a recipient or the message with a reply of the test's choice.

#include "tests/support/loopbacklistener.h"

#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

struct FakeSmtpSession {
    std::vector<std::string> commands;   // as received, AUTH arguments left out
    std::string ehlo;
    bool tls = false;                    // STARTTLS was completed
    std::string authUser;
    std::string mailFrom;                // the address between < and >
    std::vector<std::string> rcptTo;
    std::vector<std::string> messages;   // the DATA of each accepted message, dots unstuffed
};

class FakeSmtpServer {
public:
    enum class StartTls { Offered, NotOffered, Refused };

    struct Options {
        StartTls startTls = StartTls::Offered;
        // A reply such as "550 5.7.1 Sender rejected" refuses that step; empty accepts it.
        std::string mailFromReply;
        std::string rcptReply;
        std::string dataEndReply;
    };

    FakeSmtpServer() : FakeSmtpServer(Options{}) {}
    explicit FakeSmtpServer(Options options);
    ~FakeSmtpServer();
    FakeSmtpServer(const FakeSmtpServer&) = delete;
    FakeSmtpServer& operator=(const FakeSmtpServer&) = delete;

    int port() const { return listener_.port(); }
    // The PEM file of the test authority that issued the server's certificate.
    static std::string caFile();
    // The finished sessions; waits (up to 5 s) for one still talking, since a client may
    // return before the server has seen it hang up.
    std::vector<FakeSmtpSession> sessions() const;

private:
    void session(int client, const std::atomic<bool>& stop);

    Options options_;
    mutable std::mutex mutex_;
    std::vector<FakeSmtpSession> sessions_;
    mutable std::condition_variable settled_;
    int talking_ = 0;
    LoopbackListener listener_;
};

// One part of a MIME message as a reader sees it: its headers (names in lower case) and its
// body decoded from base64 or quoted-printable.
struct MimePart {
    std::map<std::string, std::string> headers;
    std::string body;
};

// The top-level headers of a message and its parts (one part for a message that is not
// multipart). Folded header lines are joined.
struct MimeMessage {
    std::map<std::string, std::string> headers;
    std::vector<MimePart> parts;
};
MimeMessage parseMime(const std::string& data);

}  // namespace testsupport
