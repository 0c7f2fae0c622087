#include "qjlib/qjx_util.h"

#include "core/debug.h"

namespace zqd {

bool QJX_Util::HasParameter(const ValueList& parms, int idx) {
    if (idx < 0 && !parms.IsEmpty()) Debug::LogWarning(Format("The parameter index {0} is negative", idx));
    return parms.HasIndex(idx);
}

}  // namespace zqd
