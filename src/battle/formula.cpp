#include "battle/formula.h"

#include <muParser.h>

#include <cmath>
#include <numbers>

#include "base/checked.h"
#include "base/format.h"
#include "base/log.h"

namespace zqd {

std::optional<int> EvaluateFormula(const std::string& expression) {
    std::string failure = "the result is out of range";
    try {
        mu::Parser parser;
        parser.DefineConst("pi", std::numbers::pi);
        parser.DefineConst("e", std::numbers::e);
        parser.DefineFun(
            "floor", +[](double x) { return std::floor(x); });
        parser.DefineFun(
            "ceil", +[](double x) { return std::ceil(x); });
        parser.DefineFun(
            "round", +[](double x) { return RoundHalfEven(x); });
        parser.DefineFun(
            "pow", +[](double x, double y) { return std::pow(x, y); });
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
