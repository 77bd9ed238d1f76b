/*
 * Answers face requests over loopback HTTP from a loaded scenario or from answers queued per
 * route. start() ties paths to handler methods; a request then passes through route(), which
 * records it, checks the key, and either takes the next queued answer or calls the handler.
 * detect() hands out face ids and remembers whom they belong to; identify() and group() look those
 * ids up, so a detect has to come first for them to recognise a face. One mutex guards the
 * scenario, queues, records and known faces. Handlers run with it held and must not lock it again.
 */
#include "FaceStandin.h"

#include <QCryptographicHash>
#include <QUuid>

#include <httplib.h>

#include <algorithm>
#include <stdexcept>

namespace Quorvel {

namespace {

using Json = nlohmann::ordered_json;
const std::string keyHeader = "ocp-apim-subscription-key";
const std::string jsonType = "application/json; charset=utf-8";

std::string lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

// Builds the nested shape {"error": {"code": ..., "message": ...}}; ordered_json keeps the members
// in the order they are set here.
Json error(const std::string &code, const std::string &message)
{
    Json inner = Json::object();
    inner["code"] = code;
    inner["message"] = message;
    Json outer = Json::object();
    outer["error"] = inner;
    return outer;
}

// Returns a copy, not a reference into body: group() passes a temporary document and loops over
// the result after that document is gone. The exception becomes a 400 in route().
Json faceIds(const Json &body)
{
    if (!body.is_object() || !body.contains("faceIds") || !body["faceIds"].is_array())
        throw std::invalid_argument("no faceIds");
    return body["faceIds"];
}

} // namespace

FaceStandin::FaceStandin(std::string subscriptionKey)
    : key(std::move(subscriptionKey))
{
}

// A std::thread that is still joinable when destroyed ends the process, so the listener must be
// joined first.
FaceStandin::~FaceStandin()
{
    stop();
}

void FaceStandin::loadScenario(const std::string &path)
{
    // Parsed before the lock is taken: a slow file does not hold up requests, and a bad one throws
    // while the old scenario is still in place.
    Scenario loaded = Scenario::fromFile(path);
    std::lock_guard guard(lock);
    scenario = std::move(loaded);
}

void FaceStandin::loadScenario(const Json &document)
{
    Scenario loaded = Scenario::fromJson(document);
    std::lock_guard guard(lock);
    scenario = std::move(loaded);
}

void FaceStandin::start(int port)
{
    // A non-null server means started. stop() and a failed bind both reset it, so start() may be
    // called again after either.
    if (server)
        throw std::runtime_error("face stand-in: already started");
    server = std::make_unique<httplib::Server>();
    // One request per connection, so stop() never waits for an idle client.
    server->set_keep_alive_max_count(1);
    // Makes the callback for one route. The inner lambda copies the name and the member pointer
    // because it outlives this call; it also holds this, so the object must outlive the server.
    const auto handle = [this](const std::string &name, Reply (FaceStandin::*fromScenario)(const httplib::Request &)) {
        return [this, name, fromScenario](const httplib::Request &request, httplib::Response &response) {
            route(name, request, response, fromScenario);
        };
    };
    server->Post("/face/v1.0/detect", handle("detect", &FaceStandin::detect));
    server->Post("/face/v1.0/identify", handle("identify", &FaceStandin::identify));
    server->Get(R"(/face/v1.0/persongroups/([^/]+)/persons/([^/]+))", handle("person", &FaceStandin::person));
    server->Post("/face/v1.0/group", handle("group", &FaceStandin::group));
    // Anything else is recorded and key-checked too, then not found.
    const auto other = handle("", &FaceStandin::notFound);
    // Has to be registered last: httplib takes the first pattern that matches, and ".*" would
    // otherwise swallow the routes above.
    server->Get(".*", other).Post(".*", other).Put(".*", other).Delete(".*", other).Patch(".*", other);

    {
        std::lock_guard guard(lock);
        // Left true by an earlier stop(); without this reset, held and delayed answers would go
        // out at once after a restart.
        stopping = false;
    }
    // Ends as the real port or -1. For example, port 0 yields whatever number the system picked,
    // while port 8080 yields 8080 if the bind succeeds and -1 if it is taken.
    boundPort = port == 0 ? server->bind_to_any_port("127.0.0.1") : server->bind_to_port("127.0.0.1", port) ? port : -1;
    if (boundPort <= 0) {
        server.reset();
        boundPort = 0;
        throw std::runtime_error("face stand-in: cannot listen on 127.0.0.1:" + std::to_string(port));
    }
    // Cleared before the thread exists, so the thread's own true cannot be overwritten. The flag
    // also ends the wait below if listening stops before it was ever seen running.
    listenEnded = false;
    listener = std::thread([this] {
        server->listen_after_bind();
        listenEnded = true;
    });
    // stop() only takes effect once the accept loop runs.
    while (!server->is_running() && !listenEnded)
        std::this_thread::yield();
}

// Does nothing when not started, so calling it by hand and again from the destructor is fine. The
// order matters: held handlers must wake before the join, because the listener ends only after its
// workers have finished.
void FaceStandin::stop()
{
    if (!server)
        return;
    {
        // Set under the mutex so that a handler cannot test the flag, miss the notification and
        // then sleep on.
        std::lock_guard guard(lock);
        stopping = true;
    }
    released.notify_all();
    server->stop();
    if (listener.joinable())
        listener.join();
    server.reset();
}

// Ends in a slash so that a route name can be appended directly. The port is 0 until start() has
// succeeded.
QString FaceStandin::apiRoot() const
{
    return QStringLiteral("http://127.0.0.1:%1/face/v1.0/").arg(boundPort);
}

// Answers for a route are used in the order they were queued. The name is not checked, so one that
// matches no route just stays in the map.
void FaceStandin::enqueue(const std::string &route, Scripted answer)
{
    std::lock_guard guard(lock);
    scripted[route].push_back(std::move(answer));
}

std::vector<RecordedRequest> FaceStandin::requests() const
{
    std::lock_guard guard(lock);
    return received;
}

// Stores the request before checking the key, so refused requests show up in requests() too.
// Returns whether the key header is present and equal to the expected key.
bool FaceStandin::record(const httplib::Request &request)
{
    RecordedRequest entry{request.method, request.path, request.target, {}, {}, request.body};
    // The target is a map, so when a query name or header is repeated the first value met is kept
    // and later ones are dropped.
    for (const auto &[name, value] : request.params)
        entry.query.emplace(name, value);
    for (const auto &[name, value] : request.headers)
        entry.headers.emplace(lower(name), value);
    std::lock_guard guard(lock);
    received.push_back(std::move(entry));
    return request.has_header(keyHeader.c_str()) && request.get_header_value(keyHeader.c_str()) == key;
}

void FaceStandin::route(const std::string &name, const httplib::Request &request, httplib::Response &response,
                        Reply (FaceStandin::*fromScenario)(const httplib::Request &))
{
    // record() locks and unlocks the mutex itself, so it has to be called before the lock below. A
    // refused request uses up no queued answer.
    if (!record(request)) {
        response.status = 401;
        response.set_content(error("Unspecified", "Access denied due to invalid subscription key.").dump(), jsonType);
        return;
    }
    // A unique_lock because the waits below must release the mutex while they sleep; other
    // requests carry on meanwhile.
    std::unique_lock guard(lock);
    auto &queue = scripted[name];
    // Unknown paths arrive with an empty name and go to notFound() whatever is queued.
    if (name.empty() || queue.empty()) {
        Reply reply;
        try {
            reply = (this->*fromScenario)(request);
        } catch (const std::exception &) {
            reply = {400, error("BadArgument", "Request body is invalid.")};
        }
        response.status = reply.status;
        response.set_content(reply.body.dump(), jsonType);
        return;
    }
    // Taken off the queue before any waiting, so a second request arriving during the wait gets
    // the next answer and not this one again.
    const Scripted answer = std::move(queue.front());
    queue.pop_front();
    if (answer.hang)
        released.wait(guard, [this] { return stopping; });
    else if (answer.delay.count() > 0)
        released.wait_for(guard, answer.delay, [this] { return stopping; });
    // Content-Type is set aside because set_content takes it as an argument. With an empty body
    // set_content is skipped, and the type with it.
    std::string type = "application/json";
    for (const auto &[header, value] : answer.headers) {
        if (lower(header) == "content-type")
            type = value;
        else
            response.set_header(header.c_str(), value);
    }
    response.status = answer.status;
    if (!answer.body.empty())
        response.set_content(answer.body, type.c_str());
}

FaceStandin::Reply FaceStandin::notFound(const httplib::Request &)
{
    return {404, error("ResourceNotFound", "The requested resource was not found.")};
}

FaceStandin::Reply FaceStandin::detect(const httplib::Request &request)
{
    // Hex digits come out in lower case, as Scenario stores them, so plain string equality is
    // enough.
    const std::string hash = QCryptographicHash::hash(QByteArray::fromStdString(request.body),
                                                      QCryptographicHash::Sha256)
                                 .toHex()
                                 .toStdString();
    const auto match = std::find_if(scenario.frames.begin(), scenario.frames.end(),
                                    [&](const Scenario::Frame &frame) { return frame.sha256 == hash; });
    // Stays null only when the scenario has no frames, which gives an empty array. With three
    // frames, unmatched images take frames 0, 1, 2, 0 and so on; matched images do not advance the
    // counter.
    const Scenario::Frame *frame = nullptr;
    if (match != scenario.frames.end())
        frame = &*match;
    else if (!scenario.frames.empty()) // a real camera's frame: take the frames in turn
        frame = &scenario.frames[unmatchedDetects++ % scenario.frames.size()];

    // As the service does: a face id unless returnFaceId is false, attributes only when asked for.
    const bool withFaceId = !request.has_param("returnFaceId") || lower(request.get_param_value("returnFaceId")) != "false";
    const bool withAttributes = !request.get_param_value("returnFaceAttributes").empty();
    static const std::vector<Scenario::Face> none;
    Json faces = Json::array();
    for (const Scenario::Face &face : frame ? frame->faces : none) {
        Json item = Json::object();
        if (withFaceId) {
            // A new id per face per call, so sending the same image twice gives different ids for
            // the same person. Qt writes it in lower case, which is why lookups lower the incoming
            // id first.
            const std::string id = QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
            detectedFaces[id] = {face.personId, face.persona};
            item["faceId"] = id;
        }
        item["faceRectangle"] = face.faceRectangle;
        if (withAttributes && !face.faceAttributes.is_null())
            item["faceAttributes"] = face.faceAttributes;
        faces.push_back(item);
    }
    return {200, faces};
}

FaceStandin::Reply FaceStandin::identify(const httplib::Request &request)
{
    const Json body = Json::parse(request.body);
    const Json ids = faceIds(body);
    if (body.value("personGroupId", std::string()) != scenario.personGroupId)
        return {404, error("PersonGroupNotFound", "Person group is not found.")};
    // A known face has one person, so asking for 5 still gives one candidate; 0 or less gives
    // none.
    const int most = body.value("maxNumOfCandidatesReturned", 1);
    Json results = Json::array();
    for (const Json &id : ids) {
        Json candidates = Json::array();
        // An id that detect() did not hand out is no error: it gets an entry with no candidates,
        // and the id is echoed as it was sent.
        const auto known = detectedFaces.find(lower(id.get<std::string>()));
        if (known != detectedFaces.end() && !known->second.personId.empty() && most > 0) {
            Json candidate = Json::object();
            candidate["personId"] = known->second.personId;
            candidate["confidence"] = 0.9;
            candidates.push_back(candidate);
        }
        Json result = Json::object();
        result["faceId"] = id;
        result["candidates"] = candidates;
        results.push_back(result);
    }
    return {200, results};
}

FaceStandin::Reply FaceStandin::person(const httplib::Request &request)
{
    // The two matches are the captures in the pattern registered by start(): group id, then person
    // id. The group must match exactly, the person in either case.
    if (request.matches[1].str() != scenario.personGroupId)
        return {404, error("PersonGroupNotFound", "Person group is not found.")};
    const std::string id = lower(request.matches[2].str());
    for (const Scenario::Person &person : scenario.persons) {
        if (person.personId == id) {
            Json answer = Json::object();
            answer["personId"] = person.personId;
            answer["name"] = person.name;
            answer["userData"] = nullptr;
            return {200, answer};
        }
    }
    return {404, error("PersonNotFound", "Person is not found.")};
}

// Puts faces with the same persona together and those unknown or without one in messyGroup. For
// example, ids 1 to 4 with personas ann, bob, ann and none give groups [[1, 3], [2]] and
// messyGroup [4]; a persona seen once still forms a group.
FaceStandin::Reply FaceStandin::group(const httplib::Request &request)
{
    std::vector<std::pair<std::string, Json>> groups; // persona, face ids; first-seen order
    Json messy = Json::array();
    for (const Json &id : faceIds(Json::parse(request.body))) {
        const auto known = detectedFaces.find(lower(id.get<std::string>()));
        if (known == detectedFaces.end() || known->second.persona.empty()) {
            messy.push_back(id);
            continue;
        }
        const auto it = std::find_if(groups.begin(), groups.end(),
                                     [&](const auto &group) { return group.first == known->second.persona; });
        if (it == groups.end())
            groups.emplace_back(known->second.persona, Json::array({id}));
        else
            it->second.push_back(id);
    }
    Json answer = Json::object();
    answer["groups"] = Json::array();
    for (const auto &group : groups)
        answer["groups"].push_back(group.second);
    answer["messyGroup"] = messy;
    return {200, answer};
}

} // namespace Quorvel
