#pragma once

#include "Scenario.h"
#include "StandinTypes.h"

#include <QString>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

namespace httplib {
class Server;
struct Request;
struct Response;
}

namespace Quorvel {

// A loopback stand-in for the Face API's detect, identify, person and group
// requests. It serves on its own threads; every member is thread-safe.
class FaceStandin
{
public:
    explicit FaceStandin(std::string subscriptionKey);
    ~FaceStandin();
    FaceStandin(const FaceStandin &) = delete;
    FaceStandin &operator=(const FaceStandin &) = delete;

    void loadScenario(const std::string &path);
    void loadScenario(const nlohmann::ordered_json &document);

    // Port 0 picks a free one. Throws std::runtime_error when it cannot listen.
    void start(int port = 0);
    // Releases held requests and waits for the server threads to end.
    void stop();
    int port() const { return boundPort; }
    QString apiRoot() const;

    // route: "detect", "identify", "person" or "group". Used once, before the scenario.
    void enqueue(const std::string &route, Scripted answer);
    std::vector<RecordedRequest> requests() const;

private:
    struct Reply
    {
        int status;
        nlohmann::ordered_json body;
    };
    struct KnownFace
    {
        std::string personId;
        std::string persona;
    };

    void route(const std::string &name, const httplib::Request &request, httplib::Response &response,
               Reply (FaceStandin::*fromScenario)(const httplib::Request &));
    bool record(const httplib::Request &request);
    void wait(const Scripted &answer);
    Reply notFound(const httplib::Request &request);
    Reply detect(const httplib::Request &request);
    Reply identify(const httplib::Request &request);
    Reply person(const httplib::Request &request);
    Reply group(const httplib::Request &request);

    const std::string key;
    std::unique_ptr<httplib::Server> server;
    std::thread listener;
    std::atomic<bool> listenEnded{false};
    int boundPort = 0;

    mutable std::mutex lock;
    std::condition_variable released;
    bool stopping = false;
    Scenario scenario;
    std::map<std::string, std::deque<Scripted>> scripted;
    std::vector<RecordedRequest> received;
    std::map<std::string, KnownFace> detectedFaces;
    std::size_t unmatchedDetects = 0;
};

} // namespace Quorvel
