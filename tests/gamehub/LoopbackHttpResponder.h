#pragma once
// A tiny HTTP server of the test program's own on a free loopback port: it
// answers each request by its path from a table of canned answers and
// records the request lines. Windows Sockets must be started while it runs.

#include <winsock2.h>

#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct tagCannedAnswer {
    int status = 200;
    std::string body;
    // Bytes of the body actually sent before the connection is closed
    // (npos: all); the Content-Length header always announces the whole.
    size_t sent = std::string::npos;
};

class CLoopbackHttpResponder {
public:
    CLoopbackHttpResponder() = default;
    ~CLoopbackHttpResponder() { Stop(); }
    CLoopbackHttpResponder(const CLoopbackHttpResponder&) = delete;
    CLoopbackHttpResponder& operator=(const CLoopbackHttpResponder&) = delete;

    void Answer(const std::string& path, tagCannedAnswer answer)
    {
        std::lock_guard<std::mutex> hold(m_Lock);
        m_Answers[path] = std::move(answer);
    }

    // The port in host order; 0 when none could be had.
    unsigned short Start()
    {
        m_Listener = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        int size = sizeof(address);
        if (m_Listener == INVALID_SOCKET || bind(m_Listener, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
            listen(m_Listener, 8) != 0 || getsockname(m_Listener, reinterpret_cast<sockaddr*>(&address), &size) != 0)
            return 0;
        m_Thread = std::thread([this] { Serve(); });
        return ntohs(address.sin_port);
    }

    void Stop()
    {
        if (m_Listener != INVALID_SOCKET) closesocket(m_Listener);
        m_Listener = INVALID_SOCKET;
        if (m_Thread.joinable()) m_Thread.join();
    }

    std::vector<std::string> Requests()
    {
        std::lock_guard<std::mutex> hold(m_Lock);
        return m_Requests;
    }

private:
    void Serve()
    {
        for (;;) {
            SOCKET connection = accept(m_Listener, nullptr, nullptr);
            if (connection == INVALID_SOCKET) return;
            Handle(connection);
            closesocket(connection);
        }
    }

    void Handle(SOCKET connection)
    {
        std::string request;
        char chunk[4096];
        while (request.find("\r\n\r\n") == std::string::npos) {
            int got = recv(connection, chunk, sizeof(chunk), 0);
            if (got <= 0) return;
            request.append(chunk, size_t(got));
        }
        std::string line = request.substr(0, request.find("\r\n"));
        tagCannedAnswer answer{404, "", std::string::npos};
        {
            std::lock_guard<std::mutex> hold(m_Lock);
            m_Requests.push_back(line);
            size_t start = line.find(' ') + 1;
            std::string path = line.substr(start, line.find(' ', start) - start);
            auto found = m_Answers.find(path);
            if (found != m_Answers.end()) answer = found->second;
        }
        std::string reply = "HTTP/1.1 " + std::to_string(answer.status) + " Canned\r\nContent-Length: " +
                            std::to_string(answer.body.size()) + "\r\nConnection: close\r\n\r\n" +
                            answer.body.substr(0, answer.sent);
        for (size_t at = 0; at < reply.size();) {
            int put = send(connection, reply.data() + at, int(reply.size() - at), 0);
            if (put <= 0) return;
            at += size_t(put);
        }
        shutdown(connection, SD_SEND);
    }

    SOCKET m_Listener = INVALID_SOCKET;
    std::thread m_Thread;
    std::mutex m_Lock;
    std::map<std::string, tagCannedAnswer> m_Answers;
    std::vector<std::string> m_Requests;
};
