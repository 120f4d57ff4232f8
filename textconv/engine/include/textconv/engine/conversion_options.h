// Switches that shape every conversion of the process.
#pragma once

namespace vexa::textconv {

struct ConversionOptions {
  // Mnemonic output writes no backslash escapes.
  bool suppressEscapes = false;
  // Mnemonic input leaves text after an address marker uncomposed.
  bool keepAddresses = true;
  // Repertoire letters are turned to capitals.
  bool upperCase = false;
  // Repertoire letters are turned to small letters; wins over upperCase.
  bool lowerCase = false;
  // Repertoire letters lose all marks.
  bool stripMarks = false;
};

}  // namespace vexa::textconv
