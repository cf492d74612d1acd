/*
 * Checks which form each type of value takes in the preference store, and what comes back when the
 * key is absent or its contents cannot be read. The tests write through the service and look at
 * the raw slot, or put a raw value in the store and read it through the service. Both sides meet
 * at the store that is current for the process, so the fixture installs a new one before each test
 * and removes it afterwards. The date tests also depend on the process's time zone, which a small
 * guard object switches and restores.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/device/PreferenceStore.h"
#include "services/storage/PreferenceService.h"

using Tamwick::Storage::FormatError;
using Tamwick::Storage::PreferenceService;

namespace {

struct Profile {
    std::string name;
    int wins = 0;
    bool operator==(const Profile&) const = default;
};
// Generates the JSON conversions as free functions beside Profile, where the library finds them by
// argument lookup. Reading needs both fields to be present and takes them in the order given here.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Profile, name, wins)

class PreferenceRows : public ::testing::Test {
protected:
    void SetUp() override { engine::PreferenceStore::SetCurrent(std::make_unique<engine::PreferenceStore>()); }
    void TearDown() override { engine::PreferenceStore::SetCurrent(nullptr); }
    engine::PreferenceStore& Store() { return engine::PreferenceStore::Current(); }
};

TEST_F(PreferenceRows, BoolTravelsAsOneOrZeroInTheIntegerSlot) {
    EXPECT_TRUE(PreferenceService::Get<bool>("SOUND_KEY", true)) << "absent key gives the default";
    EXPECT_FALSE(PreferenceService::Get<bool>("SOUND_KEY", false));
    PreferenceService::Set<bool>("SOUND_KEY", false);
    // The default of -1 is neither stored form, so a key that was not written could not pass for a
    // stored false.
    EXPECT_EQ(Store().GetInt("SOUND_KEY", -1), 0);
    EXPECT_FALSE(PreferenceService::Get<bool>("SOUND_KEY", true));
    PreferenceService::Set<bool>("SOUND_KEY", true);
    EXPECT_EQ(Store().GetInt("SOUND_KEY", -1), 1);

    const struct {
        std::int32_t stored;
        bool read;
    } cases[] = {{0, false}, {1, true}, {-1, true}, {7, true}};
    // The default handed to Get is the opposite of the expected answer, so a read that fell back
    // to the default would fail. For a stored 7 the default is false and the answer must be true:
    // any nonzero integer counts as true, not just 1.
    for (const auto& c : cases) {
        Store().SetInt("flag", c.stored);
        EXPECT_EQ(PreferenceService::Get<bool>("flag", !c.read), c.read) << "stored " << c.stored;
    }
}

TEST_F(PreferenceRows, IntegersUseTheIntegerSlot) {
    EXPECT_EQ(PreferenceService::Get<int>("CurrentLevel", 1), 1);
    PreferenceService::Set<int>("CurrentLevel", 2);
    EXPECT_EQ(PreferenceService::Get<int>("CurrentLevel", 1), 2);
    EXPECT_EQ(Store().GetInt("CurrentLevel", 0), 2);

    const std::int16_t small = -12345;
    PreferenceService::Set<std::int16_t>("small", small);
    EXPECT_EQ(Store().GetInt("small", 0), -12345) << "a 16-bit integer is widened into the integer slot";
    EXPECT_EQ(PreferenceService::Get<std::int16_t>("small", 0), small);
    EXPECT_EQ(PreferenceService::Get<std::int16_t>("absent", -7), -7);
    // 70000 does not fit in 16 bits; keeping the low 16 bits takes off 65536 and leaves 4464. The
    // read neither throws nor falls back to the default.
    Store().SetInt("small", 70000);
    EXPECT_EQ(PreferenceService::Get<std::int16_t>("small", 0), static_cast<std::int16_t>(70000 - 65536))
        << "a wider stored integer is narrowed to 16 bits";
}

TEST_F(PreferenceRows, RealsComeBackAtSinglePrecision) {
    PreferenceService::Set<float>("f", 0.1f);
    EXPECT_EQ(PreferenceService::Get<float>("f", 0.0f), 0.1f);

    // 0.1 has no exact binary form, and its nearest float and nearest double differ. Going through
    // the real slot therefore loses digits for good, and widening the float again does not bring
    // the original double back.
    PreferenceService::Set<double>("d", 0.1);
    EXPECT_EQ(Store().GetFloat("d", 0.0f), 0.1f) << "the double lands in the real slot";
    EXPECT_EQ(PreferenceService::Get<double>("d", 0.0), static_cast<double>(0.1f));
    EXPECT_NE(PreferenceService::Get<double>("d", 0.0), 0.1);
    // Rounding the default too means the caller sees the same number whether 0.1 was stored or is
    // only the default.
    EXPECT_EQ(PreferenceService::Get<double>("absent", 0.1), static_cast<double>(0.1f))
        << "the default is rounded the same way";

    PreferenceService::Set<long double>("decimal", 2.675L);
    EXPECT_EQ(PreferenceService::Get<long double>("decimal", 0.0L), static_cast<long double>(2.675f));
    EXPECT_EQ(PreferenceService::Get<long double>("absent", 1.1L), static_cast<long double>(1.1f));
}

TEST_F(PreferenceRows, LongIntegersAndDatesAreTexts) {
    // 2 to the power 40 is 1099511627776. One more needs 41 significant bits, too many for a
    // 32-bit integer or the 24-bit significand of a float, so neither numeric slot could hold it
    // exactly.
    const std::int64_t big = (std::int64_t{1} << 40) + 1;
    PreferenceService::Set<std::int64_t>("big", big);
    EXPECT_EQ(Store().GetString("big"), "1099511627777");
    EXPECT_EQ(PreferenceService::Get<std::int64_t>("big", 0), big);
    EXPECT_EQ(PreferenceService::Get<std::int64_t>("absent", std::numeric_limits<std::int64_t>::min()),
              std::numeric_limits<std::int64_t>::min());

    using namespace std::chrono;
    // The 250 ms are there to be lost: the text keeps whole seconds, so 14:03:07.250 returns as
    // 14:03:07. The default is cut in the same way when the key is absent.
    const system_clock::time_point when = sys_days{2024y / May / 1} + 14h + 3min + 7s + 250ms;
    PreferenceService::Set("when", when);
    EXPECT_FALSE(Store().GetString("when").empty());
    EXPECT_EQ(PreferenceService::Get("when", system_clock::time_point{}), floor<seconds>(when))
        << "a date comes back without its fraction of a second";
    EXPECT_EQ(PreferenceService::Get("absent", when), floor<seconds>(when));

    // A present but unreadable text throws instead of giving the default. The three cases are a
    // text with no number, a number followed by other text, and an empty text; the second shows
    // that a valid beginning is not enough.
    for (const char* garbage : {"soon", "12 apples", ""}) {
        Store().SetString("big", garbage);
        Store().SetString("when", garbage);
        EXPECT_THROW(PreferenceService::Get<std::int64_t>("big", 1), FormatError) << garbage;
        EXPECT_THROW(PreferenceService::Get("when", when), FormatError) << garbage;
    }
}

TEST_F(PreferenceRows, TextsAndAbsentTexts) {
    EXPECT_EQ(PreferenceService::Get<std::string>("PlayerPseudo", "Player1"), "Player1");
    // The result is an optional that holds an empty string, not an empty optional, so a caller
    // cannot detect a missing name by testing for nullopt.
    EXPECT_EQ(PreferenceService::Get<std::optional<std::string>>("PlayerPseudo", std::nullopt), std::optional<std::string>(""))
        << "an absent default reads as the empty text";

    PreferenceService::Set("PlayerPseudo", "Ann");  // a literal is a text, not JSON
    EXPECT_EQ(Store().GetString("PlayerPseudo"), "Ann");
    EXPECT_EQ(PreferenceService::Get<std::string>("PlayerPseudo", "Player1"), "Ann");

    PreferenceService::Set<std::optional<std::string>>("PlayerPseudo", std::nullopt);
    // The key stays in the store. Writing an absent text does not delete the row, which is why the
    // default "unset" is not returned below.
    EXPECT_TRUE(Store().HasKey("PlayerPseudo"));
    EXPECT_EQ(Store().GetString("PlayerPseudo", "unset"), "") << "an absent text is written as the empty text";
}

TEST_F(PreferenceRows, OtherTypesGoThroughJsonAndIgnoreTheDefault) {
    const Profile ann{"Ann", 3};
    PreferenceService::Set("profile", ann);
    // Both sides are compared as parsed JSON, so spacing and the order of members in the stored
    // text do not matter.
    EXPECT_EQ(nlohmann::json::parse(Store().GetString("profile")), (nlohmann::json{{"name", "Ann"}, {"wins", 3}}));
    EXPECT_EQ(PreferenceService::Get("profile", Profile{"other", 9}), ann);

    // The type decides the row, not the value: an unsigned integer is outside the table.
    PreferenceService::Set<std::uint32_t>("count", 5u);
    EXPECT_FALSE(Store().GetInt("count", -1) == 5);
    EXPECT_EQ(Store().GetString("count"), "5");
    EXPECT_EQ(PreferenceService::Get<std::uint32_t>("count", 0u), 5u);

    const std::vector<int> list{1, 2, 3};
    PreferenceService::Set("list", list);
    EXPECT_EQ(PreferenceService::Get("list", std::vector<int>{}), list);

    // The default is a filled pointer, yet null comes back. Types on the JSON row need a null
    // state to read an absent key; Profile has none, so the same read throws for it.
    EXPECT_EQ(PreferenceService::Get("absent", std::make_shared<Profile>(ann)), nullptr)
        << "an absent key reads as empty for a nullable type, whatever the default";
    EXPECT_EQ(PreferenceService::Get("absent", std::optional<Profile>(ann)), std::nullopt);
    EXPECT_THROW(PreferenceService::Get("absent", ann), FormatError) << "a plain value has nothing to be";

    // The first text breaks off and fails in the parser. The second is valid JSON, but its name is
    // a number and fails in the conversion. Both errors reach the caller as the library's own
    // types, not as FormatError.
    Store().SetString("profile", "{\"name\": ");
    EXPECT_THROW(PreferenceService::Get("profile", ann), nlohmann::json::parse_error);
    Store().SetString("profile", "{\"name\": 4}");
    EXPECT_THROW(PreferenceService::Get("profile", ann), nlohmann::json::type_error);
}

}  // namespace

// Sets TZ for one test and puts it back afterwards.
class Zone {
public:
    explicit Zone(const char* tz) {
        // The old value is copied at once, because the pointer from getenv may no longer be valid
        // after setenv.
        if (const char* old = std::getenv("TZ")) saved_ = old;
        setenv("TZ", tz, 1);
        // The C library keeps its own copy of the zone data; tzset makes it read the changed TZ.
        tzset();
    }
    ~Zone() {
        // A variable that was not set is removed again, since an empty TZ does not mean the same
        // as no TZ.
        saved_ ? setenv("TZ", saved_->c_str(), 1) : unsetenv("TZ");
        tzset();
    }

private:
    std::optional<std::string> saved_;
};

TEST_F(PreferenceRows, DatesComeBackExactlyInEveryYearAndZone) {
    using namespace std::chrono;
    for (const char* tz : {"UTC", "Europe/Berlin", "America/St_Johns"}) {
        const Zone zone(tz);
        for (const system_clock::time_point when : {
                 // The first two instants lie before 1970 and so have negative counts. The second
                 // is exactly -1 second, which the C time functions also use to signal failure, so
                 // a conversion that took -1 for an error would lose it.
                 system_clock::time_point(sys_days{1950y / June / 1} + 12h),
                 system_clock::time_point(sys_days{1969y / December / 31} + 23h + 59min + 59s),
                 system_clock::time_point(sys_days{2024y / May / 1} + 14h + 3min + 7s),
                 system_clock::time_point(sys_days{2099y / December / 31} + 23h),
                 // 02:30 local happens twice as summer time ends in Berlin; each comes back as itself
                 system_clock::time_point(sys_days{2024y / October / 27} + 0h + 30min),
                 system_clock::time_point(sys_days{2024y / October / 27} + 1h + 30min),
             }) {
            // On 27 October 2024, 00:30 and 01:30 UTC are both 02:30 in Berlin, first at +2 hours
            // and then at +1. A text with the local time alone could not bring both back.
            PreferenceService::Set("when", when);
            EXPECT_EQ(PreferenceService::Get("when", system_clock::time_point{}), when)
                << tz << " " << Store().GetString("when");
        }
    }
}

TEST_F(PreferenceRows, DatesWrittenInTheOldCultureFormAreStillRead) {
    using namespace std::chrono;
    // The old form names no offset, so the instant it stands for depends on the local zone. UTC
    // makes the clock time in the text equal to the expected instant.
    const Zone zone("UTC");
    Store().SetString("when", "05/01/24 14:03:07");  // "%x %X" in the C locale
    EXPECT_EQ(PreferenceService::Get("when", system_clock::time_point{}),
              system_clock::time_point(sys_days{2024y / May / 1} + 14h + 3min + 7s));
    // These resemble the dated form with an offset, but the first has an offset of 24 hours, the
    // second a day that February lacks, and the third no offset at all.
    for (const char* garbage : {"2024-05-01 14:03:07 +2400", "2024-02-30 10:00:00 +0000", "2024-05-01 14:03:07"}) {
        Store().SetString("when", garbage);
        EXPECT_THROW(PreferenceService::Get("when", system_clock::time_point{}), FormatError) << garbage;
    }
}

TEST_F(PreferenceRows, EverySigned64BitTypeTakesThe64BitRow) {
    // long and long long are distinct types even where both have 64 bits, and std::int64_t names
    // only one of them. A rule tied to that one name would send the other to the JSON row, where
    // an absent key throws instead of giving the default.
    const long long big = (1LL << 40) + 3;
    PreferenceService::Set<long long>("big", big);
    EXPECT_EQ(Store().GetString("big"), "1099511627779");
    EXPECT_EQ(PreferenceService::Get<long long>("big", 0), big);
    EXPECT_EQ(PreferenceService::Get<long long>("absent", -7), -7) << "an absent key gives the default";
    EXPECT_EQ(PreferenceService::Get<long>("absent", std::numeric_limits<long>::min()), std::numeric_limits<long>::min());
    PreferenceService::Set<long>("long", -5);
    EXPECT_EQ(Store().GetString("long"), "-5");
    // Unsigned 64-bit integers are outside the table: they keep the JSON row.
    PreferenceService::Set<std::uint64_t>("unsigned", 5u);
    EXPECT_THROW(PreferenceService::Get<std::uint64_t>("absent", 1u), FormatError);
}

TEST_F(PreferenceRows, TextThatIsNotUtf8IsRefusedAtSetAndChangesNothing) {
    PreferenceService::Set("PlayerPseudo", "Ann");
    // The byte 0xff cannot occur in UTF-8. The escape ends before the n, which is not a
    // hexadecimal digit. The check must come before the write, or the earlier "Ann" would be gone.
    EXPECT_THROW(PreferenceService::Set<std::string>("PlayerPseudo", "An\xffn"), std::invalid_argument);
    EXPECT_EQ(PreferenceService::Get<std::string>("PlayerPseudo", ""), "Ann");
}
