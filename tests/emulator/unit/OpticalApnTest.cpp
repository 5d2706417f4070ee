// EISET and EIREG with and without a remote unit in optical contact, and the APN command's
// "still working" answers.
#include <gtest/gtest.h>

#include <string>

#include "UnitTestSupport.h"
#include "core/text/Cp932.h"
#include "emulator/unit/RemoteUnit.h"
#include "emulator/unit/UnitStatus.h"

namespace vonnet::emu::test {
namespace {

// 92 shifted above the low 17 bits is 0xB80000, which makes the whole serial 0xB80ABC.
constexpr std::uint32_t kRemoteSerial = (92u << 17) | 0x0ABC;  // an LX-911

// Number 7 and channel 3 differ from each other and from zero, so a swapped or unwritten byte in
// the data block shows up. The band keeps its default.
UnitOptions WithRemote() {
    UnitOptions options;
    RemoteSpec remote;
    remote.serial = kRemoteSerial;
    remote.name = "AB";
    remote.number = 7;
    remote.channel = 3;
    options.remote = remote;
    return options;
}

// Builds the eight identity bytes: the serial with its lowest byte first, then four zeros.
// 0xB80ABC becomes BC 0A B8 00 00 00 00 00, the same form the unit puts in its data block.
std::string Identity(std::uint32_t serial) {
    std::string id(8, '\0');
    for (std::size_t i = 0; i < 4; ++i) {
        id[i] = static_cast<char>(serial >> (8 * i));
    }
    return id;
}

// The number comes before the channel in the arguments, so "7", "4" means number 7 on channel 4.
// Values travel as decimal text, and a caller that doesn't care about the band gets 0.
ParamMap Registration(std::string id, std::string name, std::string number, std::string channel,
                      std::string band = "0") {
    return {{"BAND", std::move(band)},
            {"CH", std::move(channel)},
            {"ID", std::move(id)},
            {"NAME", std::move(name)},
            {"NUM", std::move(number)}};
}

// Fills up with zero bytes to the fixed length of eight; "AB" gets six of them. Longer text would
// be cut, so tests for an overlong name append to the padded result.
std::string Padded(std::string text) {
    text.resize(8, '\0');
    return text;
}

TEST(OpticalTest, WithoutARemoteUnitBothCommandsFail) {
    EmulatedUnit unit(Model::LX900AW, kAwSerial, {});
    const Reply read = Exchange(unit, "EISET", {{"ACT", "1"}});
    EXPECT_EQ(read.code(), 50000 + kDetailNoRemote);
    // The failure reply must leave DATA out altogether, not send it empty.
    EXPECT_EQ(read.entries.count("DATA"), 0u);
    EXPECT_EQ(Exchange(unit, "EIREG", Registration(Identity(kRemoteSerial), Padded("AB"), "7", "4"))
                  .code(),
              50000 + kDetailNoRemote);
}

TEST(OpticalTest, EisetGivesTheRemoteUnitsDataBlock) {
    EmulatedUnit unit(Model::LX900AW, kAwSerial, WithRemote());
    const Reply reply = Exchange(unit, "EISET", {{"ACT", "1"}});
    ASSERT_EQ(reply.code(), 50000);
    const Bytes block = BytesOf(reply.Entry("DATA"));
    // ASSERT stops the test here, since the next lines take iterators up to byte 60: identity at
    // 44 to 51, name at 52 to 59, number at 60.
    ASSERT_GE(block.size(), 61u);
    EXPECT_EQ(Text(Bytes(block.begin() + 44, block.begin() + 52)), Identity(kRemoteSerial));
    EXPECT_EQ(Text(Bytes(block.begin() + 52, block.begin() + 60)), Padded("AB"));
    EXPECT_EQ(block[60], 7);
    EXPECT_EQ(block[kRemoteChannelAt], 3);
    // Leaving ACT out is a fault of the request, so it is answered in the 20000 range even with a
    // remote unit in contact.
    EXPECT_EQ(Exchange(unit, "EISET", {}).code(), 20000 + kDetailMissingKey);
}

TEST(OpticalTest, EiregRegistersTheRemoteUnitInContact) {
    EmulatedUnit unit(Model::LX900MBS, kMbsSerial, WithRemote());
    // Two double-byte characters give four bytes in code page 932, then four zeros. The data block
    // is compared in these raw bytes, while the dump shows the name as UTF-8.
    const std::string name = Padded(ToCp932("子機"));
    EXPECT_EQ(
        Exchange(unit, "EIREG", Registration(Identity(kRemoteSerial), name, "12", "9", "2")).code(),
        50000);
    // Reads the block back through a second command, which proves that the registration changed
    // the remote unit and not just the reply code.
    const Bytes block = BytesOf(Exchange(unit, "EISET", {{"ACT", "1"}}).Entry("DATA"));
    ASSERT_EQ(block.size(), kRemoteBlockSize);
    EXPECT_EQ(Text(Bytes(block.begin() + 52, block.begin() + 60)), name);
    EXPECT_EQ(block[kRemoteNumberAt], 12);
    EXPECT_EQ(block[kRemoteChannelAt], 9);
    EXPECT_EQ(block[kRemoteBandAt], 2);
    std::ostringstream dump;
    unit.Dump(dump, true, false);
    EXPECT_NE(dump.str().find("\"name\":\"子機\",\"number\":12,\"channel\":9,\"band\":2,"
                              "\"registrations\":1"),
              std::string::npos)
        << dump.str();
}

struct EiregCase {
    ParamMap request;
    std::int32_t code;
};

TEST(OpticalTest, EiregRefusesWhatTheRemoteUnitCannotTake) {
    const std::string id = Identity(kRemoteSerial);
    // A well-formed request for another serial gets a 50000 code; malformed ones get 20000 codes.
    // "AB\0C" is bad text because a character follows the terminating zero, and needs its explicit
    // length to keep it. "\x82" is a lead byte with no second byte. The range rows move the excess
    // from number 251 to channel 256 to band 8. An empty name with number and channel 0 is
    // accepted, and the last row lacks BAND.
    const EiregCase cases[] = {
        {Registration(Identity(kRemoteSerial + 1), Padded("AB"), "7", "4"),
         50000 + kDetailOtherIdentity},
        {Registration(id, "AB", "7", "4"), 20000 + kDetailWrongLength},
        {Registration(id, Padded("AB") + "X", "7", "4"), 20000 + kDetailWrongLength},
        {Registration(id, std::string("AB\0C\0\0\0\0", 8), "7", "4"), 20000 + kDetailBadText},
        {Registration(id, Padded("\x82"), "7", "4"), 20000 + kDetailBadText},
        {Registration(id.substr(0, 7), Padded("AB"), "7", "4"), 20000 + kDetailWrongLength},
        {Registration(id, Padded("AB"), "251", "4"), 20000 + kDetailAboveRange},
        {Registration(id, Padded("AB"), "250", "256"), 20000 + kDetailAboveRange},
        {Registration(id, Padded("AB"), "250", "255", "8"), 20000 + kDetailAboveRange},
        {Registration(id, Padded(""), "0", "0"), 50000},
        {{{"ID", id}, {"NAME", Padded("AB")}, {"NUM", "1"}, {"CH", "1"}},
         20000 + kDetailMissingKey},
    };
    for (const EiregCase& c : cases) {
        // A new unit for each row keeps the accepted registration from changing what later rows
        // meet.
        EmulatedUnit unit(Model::LX900AW, kAwSerial, WithRemote());
        // The message reads NAME with at(), which throws if the key is absent, so each row has to
        // carry one.
        EXPECT_EQ(Exchange(unit, "EIREG", c.request).code(), c.code)
            << "NAME " << c.request.at("NAME").size() << " bytes";
    }
}

TEST(ApnTest, StillWorkingKTimesThenDone) {
    // For k = 3 the codes run 30090, 30090, 30090, 30000, and then 30090 again for the next write.
    for (const std::uint32_t k : {0u, 1u, 3u}) {
        UnitOptions options;
        options.apnWorkingAnswers = k;
        EmulatedUnit unit(Model::LX900MBS, kMbsSerial, options);
        const ParamMap apn{{"APNAME", "apn.example"}, {"AUTH", "1"}};
        for (std::uint32_t i = 0; i < k; ++i) {
            EXPECT_EQ(Exchange(unit, "EAPNS", apn).code(), 30090) << k;
        }
        std::ostringstream before;
        unit.Dump(before, true, false);
        // The settings are stored together with the final answer; until then the dump must not
        // show them.
        EXPECT_EQ(before.str().find("apn.example"), std::string::npos) << "not taken while working";
        EXPECT_EQ(Exchange(unit, "EAPNS", apn).code(), 30000) << k;
        std::ostringstream after;
        unit.Dump(after, true, false);
        EXPECT_NE(after.str().find("\"APNS\":{\"APNAME\":\"apn.example\",\"AUTH\":\"1\"}"),
                  std::string::npos);
        // Finishing resets the count, so even an identical request starts new work. With k = 0
        // there is no work to wait for and it is done at once.
        EXPECT_EQ(Exchange(unit, "EAPNS", apn).code(), k == 0 ? 30000 : 30090) << "a new write";
    }
}

TEST(ApnTest, ADifferentRequestStartsTheWorkAgain) {
    EmulatedUnit unit(Model::LX900MBS, kMbsSerial, {});  // two "still working" answers
    EXPECT_EQ(Exchange(unit, "EAPNS", {{"APID", "a"}}).code(), 30090);
    EXPECT_EQ(Exchange(unit, "EAPNS", {{"APID", "b"}}).code(), 30090);
    // If "b" had carried on the count begun by "a", this third request would already get 30000.
    // Restarting gives "b" its own two working answers first.
    EXPECT_EQ(Exchange(unit, "EAPNS", {{"APID", "b"}}).code(), 30090);
    EXPECT_EQ(Exchange(unit, "EAPNS", {{"APID", "b"}}).code(), 30000);
}

}  // namespace
}  // namespace vonnet::emu::test
