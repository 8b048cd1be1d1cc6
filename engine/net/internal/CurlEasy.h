#pragma once

#include <curl/curl.h>

#include <string>
#include <vector>

namespace engine
{

// Owns one libcurl easy handle and the header list it sends; the process-wide libcurl set-up happens once.
class CurlEasy
{
public:
    CurlEasy();
    ~CurlEasy();
    CurlEasy(const CurlEasy&) = delete;
    CurlEasy& operator=(const CurlEasy&) = delete;

    CURL* Get() const { return _handle; }
    explicit operator bool() const { return _handle != nullptr; }
    void AddHeader(const std::string& header);
    void ApplyHeaders(); // after the last AddHeader

private:
    CURL* _handle = nullptr;
    curl_slist* _headers = nullptr;
};

} // namespace engine
