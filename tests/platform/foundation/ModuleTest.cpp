// Loading a module that is not there: a clear error, remembered, and no retry.
#include <gtest/gtest.h>

#include "platform/foundation/Module.h"

namespace zq::test {
namespace {

TEST(Module, AMissingModuleFailsOnceWithItsReasonAndStaysUnloaded) {
  EXPECT_FALSE(Module::load("no_such_part"));
  EXPECT_FALSE(Module::isLoaded("no_such_part"));
  const QString reason = Module::error("no_such_part");
  EXPECT_TRUE(reason.contains(QLatin1String("libzq_module_no_such_part.so"))) << reason.toStdString();
  EXPECT_FALSE(Module::load("no_such_part"));
  EXPECT_EQ(Module::error("no_such_part"), reason);
  EXPECT_FALSE(Module::loaded().contains(QLatin1String("no_such_part")));
}

}  // namespace
}  // namespace zq::test
