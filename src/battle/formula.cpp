#include "battle/formula.h"

#include <muParser.h>

#include <cmath>
#include <memory>
#include <numbers>

#include "base/checked.h"
#include "base/format.h"
#include "base/log.h"

namespace zqd {

namespace {

// Its constants and functions are made once: a parser costs far more to set up than to read an expression, and setting
// one expression forgets what the one before left.
mu::Parser& Calculator() {
    thread_local const std::unique_ptr<mu::Parser> parser = [] {
        auto made = std::make_unique<mu::Parser>();
        made->DefineConst("pi", std::numbers::pi);
        made->DefineConst("e", std::numbers::e);
        made->DefineFun(
            "floor", +[](double x) { return std::floor(x); });
        made->DefineFun(
            "ceil", +[](double x) { return std::ceil(x); });
        made->DefineFun(
            "round", +[](double x) { return RoundHalfEven(x); });
        made->DefineFun(
            "pow", +[](double x, double y) { return std::pow(x, y); });
        return made;
    }();
    return *parser;
}

}  // namespace

std::optional<int> EvaluateFormula(const std::string& expression) {
    std::string failure = "the result is out of range";
    try {
        mu::Parser& parser = Calculator();
        parser.SetExpr(expression);
        const double value = std::trunc(parser.Eval());
        if (value >= INT32_MIN && value <= INT32_MAX) return static_cast<int>(value);
    } catch (const mu::ParserError& error) {
        failure = error.GetMsg();
    }
    LogWarning(Format("Cannot evaluate the formula \"{0}\": {1}", expression, failure));
    return std::nullopt;
}

}  // namespace zqd
