# The engine's layers, lowest first, and what each stands on (see cmake/EngineLayers.cmake).
# A layer may include and link only the layers listed after DEPS (and what they stand on).
# Adding a layer folder is one line here.
overtake_layer(core                          PUBLIC_LIBS Threads::Threads Overtake::MathLib)
overtake_layer(scene    FOLDERS scene data   DEPS core            PUBLIC_LIBS Overtake::Json)
overtake_layer(platform                      DEPS core            LIBS Overtake::SDL2 Overtake::GL Overtake::ImGuiBackends)
overtake_layer(physics                       DEPS scene           LIBS Overtake::Bullet)
overtake_layer(nav                           DEPS physics         LIBS Overtake::Recast)
overtake_layer(render                        DEPS scene platform  LIBS Overtake::Stb Overtake::TinyGltf)
overtake_layer(audio                         DEPS scene platform)
overtake_layer(input                         DEPS scene platform)
overtake_layer(ui                            DEPS render input    LIBS Overtake::ImGui Overtake::Stb)
overtake_layer(ads                           DEPS scene)
overtake_layer(app                           DEPS physics nav render audio input ui ads  LIBS Overtake::SQLite)
