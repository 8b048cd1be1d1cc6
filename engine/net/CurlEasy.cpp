/*
 * Owns one libcurl easy handle and a header list, freeing both in the destructor. Added headers
 * reach the handle only through ApplyHeaders, so that call belongs after the last AddHeader.
 */
#include "CurlEasy.h"

#include <mutex>

namespace engine
{

CurlEasy::CurlEasy()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    _handle = curl_easy_init();
    if (_handle)
    {
        // Worker threads must not get signals from the resolver's timeouts.
        curl_easy_setopt(_handle, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(_handle, CURLOPT_PROTOCOLS_STR, "http,https");
    }
}

CurlEasy::~CurlEasy()
{
    if (_handle)
        curl_easy_cleanup(_handle);
    if (_headers)
        curl_slist_free_all(_headers);
}

void CurlEasy::AddHeader(const std::string& header)
{
    // On failure curl_slist_append returns null and leaves the old list intact, so the member is
    // replaced only on success.
    if (curl_slist* list = curl_slist_append(_headers, header.c_str()))
        _headers = list;
}

void CurlEasy::ApplyHeaders()
{
    curl_easy_setopt(_handle, CURLOPT_HTTPHEADER, _headers);
}

} // namespace engine
