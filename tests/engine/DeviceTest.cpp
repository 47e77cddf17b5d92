/*
 * Checks that device settings keep the values given to them, ignore a zero DPI and return to their
 * defaults on reset.
 */
#include "engine/Device.h"

#include <gtest/gtest.h>

using engine::Device;

TEST(Device, FactsAreConfigurableAndReset) {
    // The settings are static, so values left by an earlier test must go first.
    Device::reset();
    EXPECT_EQ(Device::getDPI(), Device::kDefaultDPI);
    EXPECT_EQ(Device::getLanguageCode(), "en");
    EXPECT_FALSE(Device::isKeepScreenOn());

    Device::setDPI(264);
    Device::setDPI(0);  // would divide layouts by zero
    Device::setLanguageCode("pt_BR");
    Device::setKeepScreenOn(true);
    EXPECT_EQ(Device::getDPI(), 264);
    EXPECT_EQ(Device::getLanguageCode(), "pt_BR");
    EXPECT_TRUE(Device::isKeepScreenOn());

    Device::reset();
    EXPECT_EQ(Device::getDPI(), Device::kDefaultDPI);
}
