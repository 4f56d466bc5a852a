/*
 * Fetches a URL with libcurl on the calling thread and hands the body to a sink piece by piece
 * under a byte limit. The receive callback enforces the limit and lets the sink stop the transfer.
 * Afterwards get turns the outcome into a curl code and an error text, and getText is the same
 * fetch with a sink that fills a string.
 */
#include "Classes/online/HttpFetch.h"

#include <curl/curl.h>

#include <atomic>

namespace {

// Atomic, so one thread can change the limits while another starts a fetch. A transfer already
// running keeps the values it was given.
std::atomic<long> gConnectTimeoutMs{HttpFetch::Timeouts().connectMs};
std::atomic<long> gTotalTimeoutMs{HttpFetch::Timeouts().totalMs};

struct Transfer {
    const HttpFetch::Sink* sink;
    std::size_t maxBytes;
    std::size_t received = 0;
    bool overflowed = false;
};

// Taking fewer bytes than offered makes libcurl end the transfer with an error.
std::size_t receive(char* data, std::size_t size, std::size_t count, void* user)
{
    auto* transfer = static_cast<Transfer*>(user);
    const std::size_t bytes = size * count;
    // Subtracting cannot wrap, since received stays within maxBytes. With a limit of 100 and 90
    // received, 10 more bytes pass and 11 are refused before the sink sees them.
    if (bytes > transfer->maxBytes - transfer->received) {
        transfer->overflowed = true;
        return 0;
    }
    transfer->received += bytes;
    // A sink that returns false ends the transfer as a write error.
    return (*transfer->sink)(data, bytes) ? bytes : 0;
}

} // namespace

void HttpFetch::setTimeouts(const Timeouts& timeouts)
{
    gConnectTimeoutMs = timeouts.connectMs;
    gTotalTimeoutMs = timeouts.totalMs;
}

HttpFetch::Timeouts HttpFetch::getTimeouts()
{
    Timeouts timeouts;
    timeouts.connectMs = gConnectTimeoutMs;
    timeouts.totalMs = gTotalTimeoutMs;
    return timeouts;
}

int HttpFetch::get(const std::string& url, std::size_t maxBytes, const Sink& sink, std::string& error)
{
    CURL* curl = curl_easy_init();
    if (!curl) {
        error = "no curl";
        return CURLE_FAILED_INIT;
    }
    Transfer transfer{&sink, maxBytes};
    char message[CURL_ERROR_SIZE] = "";
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects are followed, so the protocol limit is set for their targets too.
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, kMaxRedirects);
    // Keeps libcurl from using signals for its timeouts, which matters when fetches run on several
    // threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(gConnectTimeoutMs));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(gTotalTimeoutMs));
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "libcurl-agent/1.0");
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, receive);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, message);
    const CURLcode code = curl_easy_perform(curl);
    long status = 0;
    if (code == CURLE_OK) curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_cleanup(curl);

    // Tested first, because an overflow also comes back as a write error, whose text would hide
    // the real cause.
    if (transfer.overflowed) {
        error = "the answer is larger than " + std::to_string(maxBytes) + " bytes";
    } else if (code != CURLE_OK) {
        // The buffer stays empty when libcurl has no detail to add; the general text for the code
        // is used then.
        error = message[0] ? message : curl_easy_strerror(code);
    } else if (status >= 400) {
        // libcurl counts a 404 as a completed transfer, so the status is checked here. The sink
        // has already received the error page's body by then.
        error = "HTTP status " + std::to_string(status);
        return CURLE_HTTP_RETURNED_ERROR;
    }
    return code;
}

int HttpFetch::getText(const std::string& url, std::size_t maxBytes, std::string& body, std::string& error)
{
    // Old text is dropped even if the fetch fails; after a failure body holds whatever arrived
    // before it.
    body.clear();
    return get(
        url, maxBytes,
        [&body](const char* data, std::size_t size) {
            body.append(data, size);
            return true;
        },
        error);
}
