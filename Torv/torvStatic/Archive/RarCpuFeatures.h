#pragma once

// The decoders' loops are built twice: for the processor the program was built for and,
// where x86-64 processors have BMI2, with its shifts (a shift by a register's count in one
// instruction, not two or three: text 10%, the model-like data 5% faster). Each loop is
// inlined whole into the step that picks the build, so that all it calls is built alike.
#if defined(__x86_64__) && defined(__GNUC__)
#define RAR_UNPACK_BMI2
inline bool RarHasBmi2()
{
    static const bool has = __builtin_cpu_supports("bmi2");
    return has;
}
#endif
