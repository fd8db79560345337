/*
 * Turns engine time into UTC instants and converts instants to and from ISO 8601 text. The static
 * lookup asks the current engine for its clock, and the offset clock adds that engine's elapsed
 * real time to a fixed start. Formatting goes through the C library's UTC calendar, while parsing
 * checks the text field by field and builds the instant from a day count of its own, so no local
 * time zone comes into either.
 */
#include "engine/core/Clock.h"

#include <cstdio>
#include <ctime>

#include "engine/core/Engine.h"

namespace engine {

UtcTime Clock::UtcNow() { return Engine::Current().clock().Now(); }

UtcTime OffsetClock::Now() const {
    Engine* e = Engine::CurrentOrNull();
    // With no engine yet, no time has passed and the clock reads its start instant.
    double seconds = e ? e->time().realtime : 0.0;
    return start_ + std::chrono::duration_cast<std::chrono::system_clock::duration>(
                        std::chrono::duration<double>(seconds));
}

namespace {
// Days since 1970-01-01 for a proleptic Gregorian date (Howard Hinnant's algorithm).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, so January and February belong to the year before and the leap
    // day falls at a year's end. For 1970-01-01: y 1969, era 4, yoe 369, doy 306, doe 135080, and
    // 4 * 146097 + 135080 - 719468 = 0.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}
}  // namespace

std::string FormatIso8601(UtcTime t) {
    using namespace std::chrono;
    auto ms = duration_cast<milliseconds>(t.time_since_epoch()).count();
    // Rounds down for times before 1970, so millis stays within 0 to 999: ms = -1 gives secs = -1
    // and millis = 999, not 0 and -1.
    int64_t secs = ms >= 0 ? ms / 1000 : (ms - 999) / 1000;
    int millis = static_cast<int>(ms - secs * 1000);
    std::time_t tt = static_cast<std::time_t>(secs);
    std::tm tm{};
    gmtime_r(&tt, &tm);
    char buf[96];
    if (millis) {
        std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", tm.tm_year + 1900, tm.tm_mon + 1,
                      tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, millis);
    } else {
        std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02dZ", tm.tm_year + 1900, tm.tm_mon + 1,
                      tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
    }
    return buf;
}

std::optional<UtcTime> ParseIso8601(std::string_view s) {
    // Reads exactly n decimal digits at pos. It checks the bounds itself and writes out only on
    // success.
    auto digits = [&](size_t pos, size_t n, int& out) {
        if (pos + n > s.size()) return false;
        int v = 0;
        for (size_t i = 0; i < n; ++i) {
            char c = s[pos + i];
            if (c < '0' || c > '9') return false;
            v = v * 10 + (c - '0');
        }
        out = v;
        return true;
    };
    int y, mo, d, h, mi, sec;
    // The length test must stay ahead of the s[4] to s[16] reads, which have no bounds check of
    // their own.
    if (!digits(0, 4, y) || s.size() < 19 || s[4] != '-' || !digits(5, 2, mo) || s[7] != '-' || !digits(8, 2, d) ||
        (s[10] != 'T' && s[10] != ' ') || !digits(11, 2, h) || s[13] != ':' || !digits(14, 2, mi) || s[16] != ':' ||
        !digits(17, 2, sec)) {
        return std::nullopt;
    }
    // Second 60 is let in for leap seconds; the sum below carries it into the next minute.
    if (mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || sec > 60) return std::nullopt;
    size_t pos = 19;
    int64_t millis = 0;
    if (pos < s.size() && s[pos] == '.') {
        ++pos;
        int scale = 100;
        size_t start = pos;
        while (pos < s.size() && s[pos] >= '0' && s[pos] <= '9') {
            // Scale runs 100, 10, 1, then 0, so ".5" gives 500 and ".1239" gives 123: digits past
            // the third are read but dropped.
            if (scale > 0) millis += (s[pos] - '0') * scale;
            scale /= 10;
            ++pos;
        }
        if (pos == start) return std::nullopt;
    }
    int64_t offsetSeconds = 0;
    // Text that ends here has no zone and is taken as UTC. A zone must be the last thing in the
    // text.
    if (pos < s.size()) {
        if (s[pos] == 'Z' && pos + 1 == s.size()) {
            ++pos;
        } else if ((s[pos] == '+' || s[pos] == '-') && pos + 6 == s.size() && s[pos + 3] == ':') {
            int oh, om;
            if (!digits(pos + 1, 2, oh) || !digits(pos + 4, 2, om)) return std::nullopt;
            offsetSeconds = (oh * 3600 + om * 60) * (s[pos] == '+' ? 1 : -1);
            pos += 6;
        } else {
            return std::nullopt;
        }
    }
    int64_t days = DaysFromCivil(y, static_cast<unsigned>(mo), static_cast<unsigned>(d));
    // The offset is how far local time is ahead of UTC, so it is subtracted: 12:00+02:00 becomes
    // 10:00Z.
    int64_t total = days * 86400 + h * 3600 + mi * 60 + sec - offsetSeconds;
    return UtcTime(std::chrono::duration_cast<std::chrono::system_clock::duration>(
        std::chrono::milliseconds(total * 1000 + millis)));
}

}  // namespace engine
