/*
 * Enters COM once per thread, on the first call there, through a thread-local object whose
 * destructor leaves it at thread exit; later calls reuse the stored result, even a failure.
 */
#include "platform/win32/com.h"

#include <objbase.h>

#include "platform/win32/system_function.h"

namespace mavek::win32 {

bool ComReady() {
  struct Apartment {
    HRESULT hr = E_FAIL;
    Apartment() {
      static auto* const initialize = SystemFunction<decltype(::CoInitializeEx)>(L"ole32.dll", "CoInitializeEx");
      if (initialize) hr = initialize(nullptr, COINIT_APARTMENTTHREADED);
    }
    ~Apartment() {
      static auto* const uninitialize = SystemFunction<decltype(::CoUninitialize)>(L"ole32.dll", "CoUninitialize");
      // S_FALSE (already initialized) counts as success and needs its own uninitialize;
      // RPC_E_CHANGED_MODE is a failure and must not be balanced.
      if (SUCCEEDED(hr) && uninitialize) uninitialize();
    }
  };
  thread_local const Apartment apartment;
  // Another apartment model set by the thread's owner serves as well.
  return SUCCEEDED(apartment.hr) || apartment.hr == RPC_E_CHANGED_MODE;
}

}  // namespace mavek::win32
