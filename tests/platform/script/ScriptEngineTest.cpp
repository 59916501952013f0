/*
 * Registers a native hook named Test.price, lets scripts replace or wrap it, and calls it through
 * Hooks to see which version ran and what came back. The engine is a process-wide singleton, so
 * the fixture resets it and its time budget after a test; otherwise patches would leak into the
 * next one. The price is ten times the argument, which makes a patched result easy to tell from
 * the original. After provoking errors and endless loops, the tests evaluate again or call the
 * hook to show that neither was left unusable.
 */
#include "platform/foundation/Device.h"
#include "platform/foundation/Paths.h"
#include "platform/script/Hooks.h"
#include "platform/script/ScriptEngine.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace zq;

namespace {

class ScriptEngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    originalCalls = 0;
    // The lambda captures the fixture, so this hook must not be called once the test object is
    // gone. With no argument, value(0) is an invalid QVariant and the price is 0.
    Hooks::define("Test.price", [this](const QVariantList& args) {
      ++originalCalls;
      return QVariant(args.value(0).toInt() * 10);
    });
  }
  void TearDown() override {
    ScriptEngine::shared().reset();
    // The runaway test lowers the budget to 50 ms, and the singleton would carry that into later
    // tests.
    ScriptEngine::shared().setTimeBudgetMs(200);
  }
  ScriptEngine& engine = ScriptEngine::shared();
  int originalCalls = 0;
};

TEST_F(ScriptEngineTest, UnpatchedHookRunsItsOriginalWithoutTheEngine) {
  EXPECT_FALSE(engine.isStarted());
  EXPECT_EQ(Hooks::call("Test.price", {3}).toInt(), 30);
  // Checked before and after the call: running an unpatched hook must not start the engine as a
  // side effect.
  EXPECT_FALSE(engine.isStarted());
  EXPECT_FALSE(Hooks::call("Test.undefined").isValid());
}

TEST_F(ScriptEngineTest, ScriptReplacesAndWrapsHooks) {
  ScriptResult r = engine.evaluate(
      "zq.replace('Test.price', function (original, n) { return original(n) + 1; }); 'done'", "patch.js");
  ASSERT_TRUE(r.ok) << r.error.toStdString();
  EXPECT_EQ(r.value.toString(), "done");
  EXPECT_TRUE(Hooks::isPatched("Test.price"));
  // original(4) gives 40 and the script adds 1. The single count below shows the original ran
  // once, from inside the script.
  EXPECT_EQ(Hooks::call("Test.price", {4}).toInt(), 41);
  EXPECT_EQ(originalCalls, 1);

  // before/after run beside the original, whose result stands.
  ASSERT_TRUE(engine.evaluate("var seen = []; zq.after('Test.price', function (result, n) {"
                              " seen.push(result + ':' + n); return 0; });").ok);
  // 2 * 10 = 20, not 21, so the after patch has taken the place of the earlier replacement, and
  // its own return value of 0 is ignored.
  EXPECT_EQ(Hooks::call("Test.price", {2}).toInt(), 20);
  EXPECT_EQ(engine.evaluate("seen.join(',')").value.toString(), "20:2");
  ASSERT_TRUE(engine.evaluate("zq.before('Test.price', function (n) { seen.push('before ' + n); });").ok);
  EXPECT_EQ(Hooks::call("Test.price", {5}).toInt(), 50);
  // No "50:5" was added, so the before patch in turn displaced the after patch.
  EXPECT_EQ(engine.evaluate("seen.join(',')").value.toString(), "20:2,before 5");

  // A patch for a hook the app never defined is refused.
  EXPECT_FALSE(engine.evaluate("zq.replace('No.such', function () { return 1; })").value.toBool());
  EXPECT_FALSE(Hooks::isDefined("No.such"));

  engine.reset();
  EXPECT_FALSE(Hooks::isPatched("Test.price"));
  // Reset removes the patch but keeps the native definition: 1 gives 10 again.
  EXPECT_EQ(Hooks::call("Test.price", {1}).toInt(), 10);
}

TEST_F(ScriptEngineTest, ScriptErrorsAreReportedNotThrown) {
  struct Case {
    const char* script;
    const char* errorPart;
  };
  for (const Case& c : {Case{"1 +", "SyntaxError"}, Case{"throw new Error('boom')", "boom"},
                        Case{"throw 'plain text'", "plain text"}, Case{"undefinedFunction()", "ReferenceError"}}) {
    const ScriptResult r = engine.evaluate(c.script, "bad.js");
    EXPECT_FALSE(r.ok) << c.script;
    EXPECT_TRUE(r.error.contains(c.errorPart)) << c.script << " → " << r.error.toStdString();
  }
  // The engine still works afterwards.
  EXPECT_EQ(engine.evaluate("6 * 7").value.toInt(), 42);

  const ScriptResult missing = engine.evaluateFile(Paths::documents() + "/none.js");
  EXPECT_FALSE(missing.ok);
}

TEST_F(ScriptEngineTest, ThrowingPatchFallsBackToTheOriginal) {
  // An Error object, a plain string and the falsy 0: a check of whether the thrown value is truthy
  // would miss the last one.
  for (const char* thrown : {"new Error('x')", "'text'", "0"}) {
    ASSERT_TRUE(engine
                    .evaluate(QStringLiteral("zq.replace('Test.price', function () { throw %1; });")
                                  .arg(QLatin1String(thrown)))
                    .ok);
    EXPECT_EQ(Hooks::call("Test.price", {7}).toInt(), 70) << thrown;
  }
}

TEST_F(ScriptEngineTest, RunawayScriptsAreStoppedByTheBudget) {
  engine.setTimeBudgetMs(50);
  const ScriptResult r = engine.evaluate("while (true) {}", "loop.js");
  EXPECT_FALSE(r.ok);
  EXPECT_TRUE(r.error.contains("budget"));
  EXPECT_EQ(engine.evaluate("1 + 1").value.toInt(), 2);

  // Installing the patch is quick; its loop runs only inside Hooks::call, so the budget must cover
  // patches as well as evaluate. The call then falls back to the original.
  ASSERT_TRUE(engine.evaluate("zq.replace('Test.price', function () { for (;;) {} });").ok);
  EXPECT_EQ(Hooks::call("Test.price", {1}).toInt(), 10);
  EXPECT_EQ(engine.evaluate("'alive'").value.toString(), "alive");
}

TEST_F(ScriptEngineTest, ScriptsSeeOnlyTheFrozenZqObject) {
  EXPECT_EQ(engine.evaluate("zq.appVersion").value.toString(), Bundle::info().shortVersion);
  EXPECT_EQ(engine.evaluate("zq.device.family").value.toString(), Device::profile().idiom);
  // Nothing of the platform is reachable: no Qt helpers, no loaders, no requests.
  for (const char* name : {"Qt", "XMLHttpRequest", "require", "print", "console", "bridge"}) {
    // typeof yields "undefined" for an undeclared name instead of throwing, so absence can be
    // tested without an error.
    EXPECT_EQ(engine.evaluate(QStringLiteral("typeof %1").arg(QLatin1String(name))).value.toString(), "undefined")
        << name;
  }
  // The result is ignored on purpose: the assignments may fail silently or throw, as long as the
  // values read below are unchanged.
  engine.evaluate("zq.replace = null; zq.device.family = 'hacked'");
  EXPECT_EQ(engine.evaluate("typeof zq.replace").value.toString(), "function");
  EXPECT_EQ(engine.evaluate("zq.device.family").value.toString(), Device::profile().idiom);
}

}  // namespace
