#include "device/calling_convention_probe.h"

#if defined(__i386__)
// korvel_probe_call8(function, first, second, &result) calls function(first, second), a
// function of 8 bytes of arguments, and returns how many of those bytes it left on the stack:
// 8 for cdecl, 0 for stdcall. The stack is restored from a saved register either way, and is
// 16-byte aligned at the call as both ABIs expect.
extern "C" uint32_t ProbeCall8(void* function, int32_t first, void* second,
                               int32_t* result) __asm__("korvel_probe_call8");

__asm__(
    ".text\n"
    ".p2align 4\n"
    "korvel_probe_call8:\n"
    "    pushl %ebp\n"
    "    movl %esp, %ebp\n"
    "    pushl %esi\n"
    "    pushl %edi\n"
    "    pushl %ebx\n"
    "    movl %esp, %edi\n"
    "    andl $-16, %esp\n"
    "    subl $8, %esp\n"
    "    movl %esp, %esi\n"
    "    pushl 16(%ebp)\n"
    "    pushl 12(%ebp)\n"
    "    movl 8(%ebp), %eax\n"
    "    call *%eax\n"
    "    movl %esp, %edx\n"
    "    movl 20(%ebp), %ecx\n"
    "    movl %eax, (%ecx)\n"
    "    movl %esi, %eax\n"
    "    subl %edx, %eax\n"
    "    movl %edi, %esp\n"
    "    popl %ebx\n"
    "    popl %edi\n"
    "    popl %esi\n"
    "    popl %ebp\n"
    "    ret\n");
#endif

namespace korvel {

bool CallingConventionsDiffer() {
#if defined(__i386__)
    return true;
#else
    return false;
#endif
}

ConventionProbe ProbeGetDeviceCount([[maybe_unused]] void* get_device_count) {
#if defined(__i386__)
    uint32_t count = 0;
    int32_t result = 0;
    const uint32_t left = ProbeCall8(get_device_count, 0, &count, &result);
    if (left == 8) return {CallingConvention::kCdecl, left};
    if (left == 0) return {CallingConvention::kStdcall, left};
    return {std::nullopt, left};
#else
    return {CallingConvention::kCdecl, 0};
#endif
}

}  // namespace korvel
