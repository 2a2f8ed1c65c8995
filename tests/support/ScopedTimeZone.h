#pragma once

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace Testing {

// Runs the rest of a scope in another local time zone: TZ set and the C library told, then put
// back as it was. A POSIX zone text such as "<+0545>-5:45" needs no time zone database.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const std::string& zone) {
        if (const char* before = std::getenv("TZ")) {
            _before = before;
        }
        setenv("TZ", zone.c_str(), 1);
        tzset();
    }
    ~ScopedTimeZone() {
        if (_before) {
            setenv("TZ", _before->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

    // How far local time is ahead of UTC now, in seconds: shows that the zone took.
    static long LocalOffsetSeconds() {
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        return local.tm_gmtoff;
    }

private:
    std::optional<std::string> _before;
};

}  // namespace Testing
