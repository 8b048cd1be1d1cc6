/*
 * Parses JSON text in one pass and, only when that fails, parses it a second time to find the
 * place. The first pass yields no position because exceptions are off; the second feeds a handler
 * that discards the content and keeps the byte count at the error, which is then turned into a
 * line and column.
 */
#pragma once

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

namespace engine
{

// Parses authored JSON without exceptions; on failure `error` says where ("line 3, column 14: ...").
class JsonText
{
public:
    static bool Parse(std::string_view text, nlohmann::json& out, std::string& error)
    {
        out = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
        if (!out.is_discarded())
            return true;
        error = "not valid JSON" + Where(text);
        return false;
    }

private:
    // Runs the parser again with a handler that only notes the failure's position.
    class ErrorFinder : public nlohmann::json_sax<nlohmann::json>
    {
    public:
        // Each value handler returns true because false would stop the parser before it reached
        // the error.
        bool null() override { return true; }
        bool boolean(bool) override { return true; }
        bool number_integer(number_integer_t) override { return true; }
        bool number_unsigned(number_unsigned_t) override { return true; }
        bool number_float(number_float_t, const string_t&) override { return true; }
        bool string(string_t&) override { return true; }
        bool binary(binary_t&) override { return true; }
        bool start_object(std::size_t) override { return true; }
        bool key(string_t&) override { return true; }
        bool end_object() override { return true; }
        bool start_array(std::size_t) override { return true; }
        bool end_array() override { return true; }
        bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception&) override
        {
            at = position;
            return false;
        }

        std::size_t at = 0; // bytes read when the parser gave up
    };

    static std::string Where(std::string_view text)
    {
        ErrorFinder finder;
        nlohmann::json::sax_parse(text.begin(), text.end(), &finder, nlohmann::json::input_format_t::json, false);
        const std::size_t end = std::min(finder.at > 0 ? finder.at - 1 : 0, text.size());
        std::size_t line = 1;
        std::size_t column = 1;
        for (std::size_t i = 0; i < end; ++i)
            if (text[i] == '\n')
                ++line, column = 1;
            else
                ++column;
        return " at line " + std::to_string(line) + ", column " + std::to_string(column) +
               (finder.at > text.size() ? std::string(" (end of file)") : std::string());
    }
};

} // namespace engine
