#pragma once

#include <chrono>
#include <map>
#include <string>

namespace Quorvel {

// An answer a test puts in front of the scenario for one request of a route.
struct Scripted
{
    int status = 200;
    std::string body;
    std::map<std::string, std::string> headers; // Content-Type defaults to application/json
    std::chrono::milliseconds delay{0};
    bool hang = false; // held until the stand-in stops
};

// A request as the stand-in received it.
struct RecordedRequest
{
    std::string method;
    std::string path;   // decoded
    std::string target; // as on the wire
    std::map<std::string, std::string> query;
    std::map<std::string, std::string> headers; // names in lower case
    std::string body;
};

} // namespace Quorvel
