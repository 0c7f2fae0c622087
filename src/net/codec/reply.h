#pragma once

#include <concepts>
#include <string_view>

namespace zqd::VRL {
namespace detail {

// The unqualified name of a record type, known while compiling. Clang spells the signature
// "... RecordTypeName() [T = zqd::C2G_CardMake]".
template <class T>
consteval std::string_view RecordTypeName() {
    const std::string_view signature = __PRETTY_FUNCTION__;
    const auto end = signature.rfind(']');
    const auto start = signature.rfind(':', end) + 1;
    return signature.substr(start, end - start);
}

// "G2C_XAck" answers "C2G_X"; the content and login servers answer theirs the same way.
consteval bool NamesReply(std::string_view request, std::string_view reply) {
    struct Prefixes {
        std::string_view ask;
        std::string_view answer;
    };
    constexpr Prefixes kPrefixes[] = {{"C2G_", "G2C_"}, {"C2CS_", "CS2C_"}, {"C2L_", "L2C_"}};
    constexpr std::string_view kSuffix = "Ack";
    for (const Prefixes& prefixes : kPrefixes) {
        if (!request.starts_with(prefixes.ask)) continue;
        const std::string_view stem = request.substr(prefixes.ask.size());
        return reply.size() == prefixes.answer.size() + stem.size() + kSuffix.size() &&
               reply.starts_with(prefixes.answer) && reply.substr(prefixes.answer.size(), stem.size()) == stem &&
               reply.ends_with(kSuffix);
    }
    return false;
}

template <class Request, class Reply>
consteval bool IsReplyTo() {
    if constexpr (requires { typename Request::Reply; }) {
        return std::same_as<typename Request::Reply, Reply>;
    } else {
        return NamesReply(RecordTypeName<Request>(), RecordTypeName<Reply>());
    }
}

}  // namespace detail

// What a request is answered with: by name, unless the request names another reply beside its fields as
// `using Reply = G2C_Other;`.
template <class Reply, class Request>
concept ReplyTo = detail::IsReplyTo<Request, Reply>();

}  // namespace zqd::VRL
