// The archive's plain functions: runs of times, placeholders, the shown location, the samples
// a logger holds by its settings.
#include "archive/Archive.h"
#include "archive/Runs.h"
#include "archive/Schema.h"

#include <gtest/gtest.h>

namespace velkor::archive {
namespace {

std::vector<Sample> At(std::initializer_list<LoggerSeconds> times) {
    std::vector<Sample> out;
    for (auto t : times) {
        out.push_back(Sample{t, 0, 0});
    }
    return out;
}

TEST(Runs, HoldExactlyTheTimesGiven) {
    const std::vector<Sample> cases[] = {
        At({}),
        At({5}),
        At({0, 60, 120, 180}),
        At({0, 60, 120, 600, 660, 1000}),
        At({180, 0, 120, 60, 60}),
        At({0, 1, 3, 6, 10, 15}),
    };
    for (const auto& samples : cases) {
        const auto runs = RunsOf(samples);
        std::set<LoggerSeconds> times;
        for (const auto& s : samples) {
            times.insert(s.time);
        }
        std::int64_t counted = 0;
        for (const auto& r : runs) {
            counted += r.count;
        }
        EXPECT_EQ(counted, static_cast<std::int64_t>(times.size()));
        if (!samples.empty()) {
            for (LoggerSeconds t = -1; t <= 1001; ++t) {
                const bool held =
                    std::any_of(runs.begin(), runs.end(), [&](auto& r) { return Holds(r, t); });
                EXPECT_EQ(held, times.count(t) == 1) << t;
            }
        }
    }
    // A logger's download is one run, however long.
    EXPECT_EQ(RunsOf(At({0, 60, 120, 180})).size(), 1u);
}

TEST(Schema, PlaceholdersInTheDialectsForm) {
    EXPECT_EQ(Sql(SqliteDialect(), "a = ? AND b = '?' AND c = ?"), "a = ? AND b = '?' AND c = ?");
    EXPECT_EQ(Sql(PostgresDialect(), "a = ? AND b = '?' AND c = ?"),
              "a = $1 AND b = '?' AND c = $2");
}

TEST(Location, NeverShowsAPassword) {
    const std::pair<const char*, const char*> cases[] = {
        {"/home/u/.local/share/velkor/archive.sqlite",
         "/home/u/.local/share/velkor/archive.sqlite"},
        {"postgresql://user:secret@db.example/velkor", "postgresql://user@db.example/velkor"},
        {"postgres://user:p%40ss@db:5433/velkor?sslmode=require",
         "postgres://user@db:5433/velkor?sslmode=require"},
        {"postgresql://db/velkor?password=secret&sslmode=require",
         "postgresql://db/velkor?sslmode=require"},
        {"postgresql://db/velkor?sslmode=require&password=secret",
         "postgresql://db/velkor?sslmode=require"},
        {"postgresql://user@db/velkor", "postgresql://user@db/velkor"},
        {"postgres://u:p@h1,h2/d?sslmode=require&password=x&connect_timeout=5",
         "postgres://u@h1,h2/d?sslmode=require&connect_timeout=5"},
        {"postgresql://u@[::1]:5432/d", "postgresql://u@[::1]:5432/d"},
        {"postgresql:///d?host=/run/postgresql", "postgresql:///d?host=/run/postgresql"},
        {"/home/u/a:b@c/archive.sqlite", "/home/u/a:b@c/archive.sqlite"},
        // libpq takes the scheme in lower case only: a file name.
        {"POSTGRESQL://u:p@h/d", "POSTGRESQL://u:p@h/d"},
    };
    for (const auto& [location, shown] : cases) {
        EXPECT_EQ(LocationForDisplay(location), shown);
    }
    EXPECT_TRUE(IsServerUrl("postgres://db"));
    EXPECT_FALSE(IsServerUrl("postgres.sqlite"));
}

TEST(SamplesHeld, TheSmallerOfSampleCountAndReadingsDue) {
    struct Case {
        LoggerSeconds clock, start;
        std::int64_t interval, count, held;
    };
    const Case cases[] = {
        {1000, 1000, 60, 100, 1},     // the first reading at the start
        {1059, 1000, 60, 100, 1},     // the next one not yet due
        {1060, 1000, 60, 100, 2},     //
        {999, 1000, 60, 100, 0},      // logging not started
        {100000, 1000, 60, 100, 100}, // all taken
        {100000, 1000, 60, 0, 0},     // nothing asked for
        {100000, 1000, 0, 100, 0},    // no interval
    };
    for (const auto& c : cases) {
        const SettingsRead s{c.clock, c.interval, c.start, c.count, 3000};
        EXPECT_EQ(SamplesHeld(s), c.held) << c.clock << " " << c.count;
        const auto p = HeldPeriod(s);
        EXPECT_EQ(*p.from, c.start);
        if (c.held > 0) {
            EXPECT_EQ((*p.to - *p.from) / c.interval + 1, c.held);
        } else {
            EXPECT_LT(*p.to, *p.from);
        }
    }
}

TEST(DayCount, SecondsOfTheLoggersClockBothWays) {
    EXPECT_EQ(FromDayCount(25569.0), 0);
    EXPECT_EQ(FromDayCount(45292.5), 1'704'110'400); // 2024-01-01 12:00:00
    for (const LoggerSeconds s : {0LL, 1LL, 1'704'067'199LL, 4'102'444'799LL}) {
        EXPECT_EQ(FromDayCount(ToDayCount(s)), s);
    }
}

} // namespace
} // namespace velkor::archive
