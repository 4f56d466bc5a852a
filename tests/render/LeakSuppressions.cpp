// Mesa's llvmpipe driver keeps allocations until the process ends; LeakSanitizer reads the
// suppressions for them from tests/render/lsan.supp (builds without it ignore this).
extern "C" const char* __lsan_default_options()
{
    return "suppressions=" HOPLARK_LSAN_SUPPRESSIONS;
}
