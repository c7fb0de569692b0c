// SDL's browser audio calls these page helpers; a library built outside the toolchain's
// own ports has to ask for them.
mergeInto(LibraryManager.library, {
  truckgame_sdl_helpers__deps: ['$autoResumeAudioContext', '$dynCall'],
  truckgame_sdl_helpers: function () {},
});
