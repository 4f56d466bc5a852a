#pragma once

#include <string>
#include <utility>
#include <vector>

namespace server {

// A request as the routes see it, whatever the transport.
struct HttpRequest {
    std::string method;
    std::string target;
    std::string authorization;
    std::string body;
    std::string remoteAddress;
};

struct HttpResponse {
    int status = 200;
    std::string contentType = "application/json";
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;
};

} // namespace server
