// The serial protocol of the scale, driven through the Scale object against a fake scale on a
// pseudo-terminal.
#include "CScale.h"
#include "PortMap.h"
#include "ScaleTestSupport.h"

#include <cmath>
#include <gtest/gtest.h>
#include <locale.h>
#include <random>

using trevax::CScale;
using trevax::CScalePort;

namespace {

constexpr LONG kTimeout = 5; // ms: a reply window of 250 ms

class ScaleLinkTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        config.setPorts({{"COM1", fake.devicePath()}});
        ASSERT_EQ(CScale::Create(nullptr, IID_IScale, scale.out()), S_OK);
    }

    const CScalePort& port() const { return *static_cast<CScale*>(scale.get())->port(); }
    double weight() const { return read(&IScale::get_Weight); }
    double price() const { return read(&IScale::get_Price); }
    double cost() const { return read(&IScale::get_Cost); }
    LONG stable() const
    {
        LONG value = -1;
        EXPECT_EQ(scale->get_Stable(&value), S_OK);
        return value;
    }

    TempConfigDir config;
    FakeScale fake;
    ComRef<IScale> scale;

private:
    double read(HRESULT (IScale::*property)(DOUBLE*)) const
    {
        DOUBLE value = -1;
        EXPECT_EQ((scale.get()->*property)(&value), S_OK);
        return value;
    }
};

TEST(ScalePortNames, NumbersTwoToEightNameTheirPortAllOthersCom1)
{
    const std::pair<long, const char*> cases[] = {{0, "COM1"}, {1, "COM1"}, {9, "COM1"}, {-1, "COM1"},
                                                  {2, "COM2"}, {5, "COM5"}, {8, "COM8"}, {100, "COM1"}};
    for (const auto& [number, name] : cases)
        EXPECT_EQ(trevax::comPortName(number), name) << number;
}

TEST(ScalePortNames, SettingPointsNamesAtDevices)
{
    TempConfigDir config;
    EXPECT_EQ(trevax::portDevice("COM3").path, "/dev/ttyS2");
    config.write("ports", "# site ports\ncom2 = /dev/ttyUSB0   # the adapter\nCOM4\n");
    const trevax::PortDevice com2 = trevax::portDevice("COM2");
    EXPECT_EQ(com2.path, "/dev/ttyUSB0");
    EXPECT_EQ(com2.source, config.file("ports"));
    ASSERT_EQ(com2.problems.size(), 1u);
    EXPECT_NE(com2.problems[0].find(":3:"), std::string::npos);
    EXPECT_EQ(trevax::portDevice("COM1").path, "/dev/ttyS0");
}

TEST_F(ScaleLinkTest, ConnectOpensTheDeviceOfTheNamedPort)
{
    const std::pair<LONG, int> cases[] = {{0, 1}, {1, 1}, {9, 1}, {-1, 1}, {2, 2}, {3, 3}, {4, 4},
                                          {5, 5}, {6, 6}, {7, 7}, {8, 8}};
    for (const auto& [number, expected] : cases) {
        std::map<std::string, std::string> ports;
        for (int n = 1; n <= 8; ++n)
            ports["COM" + std::to_string(n)] = n == expected ? fake.devicePath() : config.file("missing" + std::to_string(n));
        config.setPorts(ports);
        EXPECT_EQ(scale->Connect(number, kTimeout), S_OK) << number;
        EXPECT_EQ(scale->Disconnect(), S_OK);
    }
}

TEST_F(ScaleLinkTest, TimeoutZeroMeansFiveMilliseconds)
{
    ASSERT_EQ(scale->Connect(1, 0), S_OK);
    const auto& t = port().device().timeouts();
    EXPECT_EQ(t.readInterval, 0u);
    EXPECT_EQ(t.readMultiplier, 5u);
    EXPECT_EQ(t.readConstant, 5u);
    EXPECT_EQ(t.writeMultiplier, 5u);
    EXPECT_EQ(t.writeConstant, 5u);
    ASSERT_EQ(scale->Connect(1, 7), S_OK);
    EXPECT_EQ(port().device().timeouts().readConstant, 7u);
}

TEST_F(ScaleLinkTest, CompleteReplyIsCutIntoCostStatusWeightAndPrice)
{
    ASSERT_EQ(scale->Connect(1, kTimeout), S_OK);
    fake.queue({scaleFrame("  15.63", 'S', "  1.250", "  12.50")});
    ASSERT_EQ(scale->Update(), S_OK);
    EXPECT_EQ(fake.requests(), 1);
    EXPECT_EQ(fake.enquiries(), 1);
    EXPECT_STREQ(port().GetCostText(), "  15.63");
    EXPECT_STREQ(port().GetWeightText(), "  1.250");
    EXPECT_STREQ(port().GetPriceText(), "  12.50");
    EXPECT_DOUBLE_EQ(weight(), 1.25);
    EXPECT_DOUBLE_EQ(price(), 12.5);
    EXPECT_DOUBLE_EQ(cost(), 15.63);
    EXPECT_EQ(stable(), 1);

    // Any status byte but "S" is unstable; a scale that does not answer ENQ is served all the same.
    fake.answerEnq(false);
    fake.queue({scaleFrame("   0.00", 'U', "  0.000", "   0.00")});
    ASSERT_EQ(scale->Update(), S_OK);
    EXPECT_EQ(stable(), 0);
    EXPECT_DOUBLE_EQ(weight(), 0.0);
}

TEST_F(ScaleLinkTest, ShortReplyIsPolledAgain)
{
    ASSERT_EQ(scale->Connect(1, kTimeout), S_OK);
    const std::string frame = scaleFrame("   2.00", 'S', "  0.500", "   4.00");
    fake.queue({frame.substr(0, 36), frame});
    ASSERT_EQ(scale->Update(), S_OK);
    EXPECT_EQ(fake.requests(), 2);
    EXPECT_DOUBLE_EQ(weight(), 0.5);
}

TEST_F(ScaleLinkTest, ThreeSilentAttemptsThenReplyIsAccepted)
{
    ASSERT_EQ(scale->Connect(1, kTimeout), S_OK);
    fake.queue({"", "", "", scaleFrame("   3.00", 'S', "  0.750", "   4.00")});
    ASSERT_EQ(scale->Update(), S_OK);
    EXPECT_EQ(fake.requests(), 4);
    EXPECT_DOUBLE_EQ(weight(), 0.75);
}

TEST_F(ScaleLinkTest, SilenceOnTheFourthAttemptFailsAndKeepsTheLastValues)
{
    ASSERT_EQ(scale->Connect(1, kTimeout), S_OK);
    fake.queue({scaleFrame("  15.63", 'S', "  1.250", "  12.50")});
    ASSERT_EQ(scale->Update(), S_OK);
    fake.resetCounts();

    // The scale stops mid-frame (its status byte already says unstable), then keeps silent.
    fake.queue({scaleFrame("  99.99", 'U', "  9.999", "  99.99").substr(0, 20)});
    EXPECT_EQ(scale->Update(), SCALE_E_NOREPLY);
    EXPECT_EQ(fake.requests(), 4);
    EXPECT_DOUBLE_EQ(weight(), 1.25);
    EXPECT_DOUBLE_EQ(price(), 12.5);
    EXPECT_DOUBLE_EQ(cost(), 15.63);
    EXPECT_EQ(stable(), 0); // from the partial frame
    EXPECT_TRUE(port().hasError());
}

TEST_F(ScaleLinkTest, WrongLengthsAreRetriedUntilTheHundredthAttemptFails)
{
    ASSERT_EQ(scale->Connect(1, kTimeout), S_OK);
    // 49 bytes fill the buffer at once, so these attempts do not wait for their time-out.
    std::vector<std::string> replies(99, std::string(49, 'x'));
    replies.push_back(scaleFrame("   1.00", 'S', "  1.000", "   1.00")); // complete, yet on attempt 100
    fake.queue(replies);
    EXPECT_EQ(scale->Update(), SCALE_E_NOREPLY);
    EXPECT_EQ(fake.requests(), 100);
    EXPECT_DOUBLE_EQ(weight(), 0.0);
}

TEST_F(ScaleLinkTest, PortThatDoesNotOpen)
{
    config.setPorts({{"COM1", fake.devicePath()}, {"COM2", config.file("no-such-device")}});
    EXPECT_EQ(scale->Connect(2, kTimeout), SCALE_E_PORT);
    EXPECT_TRUE(port().hasError());
    EXPECT_EQ(scale->Update(), SCALE_E_NOREPLY);
    EXPECT_EQ(scale->Disconnect(), S_OK);

    // A port that another object holds is busy until that object lets go of it, by Disconnect or release.
    ASSERT_EQ(scale->Connect(1, kTimeout), S_OK);
    ComRef<IScale> other;
    ASSERT_EQ(CScale::Create(nullptr, IID_IScale, other.out()), S_OK);
    EXPECT_EQ(other->Connect(1, kTimeout), SCALE_E_PORT);
    EXPECT_EQ(scale->Disconnect(), S_OK);
    EXPECT_EQ(other->Connect(1, kTimeout), S_OK);
    other.reset();
    EXPECT_EQ(scale->Connect(1, kTimeout), S_OK);
    // Connecting again lets go of the port first.
    EXPECT_EQ(scale->Connect(1, kTimeout), S_OK);
}

TEST_F(ScaleLinkTest, WithoutLinkObject)
{
    EXPECT_EQ(scale->Disconnect(), S_OK);
    EXPECT_EQ(scale->Update(), SCALE_E_NOREPLY);
    EXPECT_DOUBLE_EQ(weight(), 0.0);
    EXPECT_EQ(stable(), 0);
    EXPECT_EQ(scale->get_Weight(nullptr), E_POINTER);
}

TEST_F(ScaleLinkTest, GarbageNeverHangsNorBreaksTheLink)
{
    ASSERT_EQ(scale->Connect(1, 1), S_OK);
    std::mt19937 random(11);
    std::vector<std::string> replies;
    for (int i = 0; i < 30; ++i) {
        std::string reply(random() % 120, '\0');
        for (char& c : reply)
            c = static_cast<char>(random());
        replies.push_back(reply);
    }
    fake.queue(replies);
    for (int i = 0; i < 3; ++i) {
        const HRESULT hr = scale->Update();
        EXPECT_TRUE(hr == S_OK || hr == SCALE_E_NOREPLY);
    }
    // Once the garbage has drained, the link serves the scale again.
    fake.clearQueue();
    for (int i = 0; i < 5 && scale->Update() == S_OK; ++i) {
    }
    fake.queue({scaleFrame("   6.00", 'S', "  2.000", "   3.00")});
    ASSERT_EQ(scale->Update(), S_OK);
    EXPECT_DOUBLE_EQ(weight(), 2.0);
}

TEST(ScaleText, ConvertsInTheCLocale)
{
    const std::pair<const char*, double> cases[] = {
        {"  1.250", 1.25}, {"       ", 0.0}, {"", 0.0}, {" -0.500", -0.5}, {"  1,500", 1.0}, {"kg 1.00", 0.0},
        {"0012.5x", 12.5}};
    for (const auto& [text, expected] : cases)
        EXPECT_DOUBLE_EQ(trevax::scaleTextToDouble(text), expected) << '"' << text << '"';

    // A process locale with a decimal comma changes nothing.
    for (const char* name : {"de_DE.UTF-8", "ru_RU.UTF-8", "fr_FR.UTF-8"}) {
        if (const locale_t comma = ::newlocale(LC_ALL_MASK, name, locale_t(0))) {
            const locale_t previous = ::uselocale(comma);
            EXPECT_DOUBLE_EQ(trevax::scaleTextToDouble("  1.250"), 1.25) << name;
            ::uselocale(previous);
            ::freelocale(comma);
        }
    }
}

} // namespace
