#pragma once
#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <vector>

// The bytes of one resource of this executable; empty when it is missing.
struct ResourceBytes {
  const std::uint8_t* data = nullptr;
  std::size_t size = 0;
};

ResourceBytes LoadOwnResource(LPCSTR type, LPCSTR name, WORD language);

// Every language in which this executable holds the resource.
std::vector<WORD> ResourceLanguages(LPCSTR type, LPCSTR name);

std::uint16_t ReadU16(const std::uint8_t* p);
std::uint32_t ReadU32(const std::uint8_t* p);
