/*
 * Gives each test a fresh window with an empty root view that is already on screen and settled,
 * and takes both down afterwards. Tests add their views to root and act on them through driver.
 */
#pragma once
// A window of phone size with a driver (instant animations, virtual clock) for view tests.
#include "platform/foundation/Clock.h"
#include "platform/testing/UiDriver.h"
#include "platform/ui/Window.h"
#include "support/TestSupport.h"

#include <QRectF>
#include <QString>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

namespace zq::ui::test {

class UiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Calling mode() here rather than in a constructor lets a subclass's override take effect.
    driver = std::make_unique<UiDriver>(mode());
    window = std::make_unique<Window>();
    root = new View(window->bounds());
    window->setRootView(root);
    window->makeKeyAndVisible();
    driver->settle();
  }
  void TearDown() override {
    // The window goes first, while the driver still exists to settle whatever its removal sets
    // off.
    window.reset();
    driver->settle();
    driver.reset();
  }
  virtual UiDriver::AnimationMode mode() const { return UiDriver::AnimationMode::Instant; }

  std::unique_ptr<UiDriver> driver;
  std::unique_ptr<Window> window;
  View* root = nullptr;
};

class SteppedUiTest : public UiTest {
 protected:
  UiDriver::AnimationMode mode() const override { return UiDriver::AnimationMode::Stepped; }
};

}  // namespace zq::ui::test
