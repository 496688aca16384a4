// Splash photograph: a small mains transformer on a white ground.
// E-I laminated core (plates stacked front to back), two bobbins side by
// side on the centre leg, front and back brackets with mounting feet and a
// row of solder tags on each bobbin.  Units are millimetres, y is up; the
// transformer is turned so the viewer sees its front, the laminated side of
// the spine and the top, from above.
// Self-contained: no include files, so the bare povray package renders it.

#version 3.7;

global_settings {
  assumed_gamma 1.0
  max_trace_level 10
  ambient_light rgb 1
}

// ---------------------------------------------------------------- helpers

// Box with all edges rounded by R.
#macro RBox(A, B, R)
  #local L = <min(A.x, B.x), min(A.y, B.y), min(A.z, B.z)>;
  #local H = <max(A.x, B.x), max(A.y, B.y), max(A.z, B.z)>;
  union {
    box { L + <R, R, 0>, H - <R, R, 0> }
    box { L + <R, 0, R>, H - <R, 0, R> }
    box { L + <0, R, R>, H - <0, R, R> }
    #for (I, 0, 1) #for (J, 0, 1) #for (K, 0, 1)
      sphere { <(I ? H.x - R : L.x + R), (J ? H.y - R : L.y + R), (K ? H.z - R : L.z + R)>, R }
    #end #end #end
    #for (J, 0, 1) #for (K, 0, 1)
      cylinder { <L.x + R, (J ? H.y - R : L.y + R), (K ? H.z - R : L.z + R)>,
                 <H.x - R, (J ? H.y - R : L.y + R), (K ? H.z - R : L.z + R)>, R }
      cylinder { <(J ? H.x - R : L.x + R), L.y + R, (K ? H.z - R : L.z + R)>,
                 <(J ? H.x - R : L.x + R), H.y - R, (K ? H.z - R : L.z + R)>, R }
      cylinder { <(J ? H.x - R : L.x + R), (K ? H.y - R : L.y + R), L.z + R>,
                 <(J ? H.x - R : L.x + R), (K ? H.y - R : L.y + R), H.z - R>, R }
    #end #end
  }
#end

// ---------------------------------------------------------------- dimensions

#declare CoreX0 = -30;  #declare CoreX1 = 30;   // spine ... I bar
#declare CoreY0 = 1;    #declare CoreY1 = 53;
#declare CoreZ  = 12;                            // half stack depth
#declare Leg    = 8;                             // outer legs, spine, I bar
#declare CY     = (CoreY0 + CoreY1) / 2;         // centre-leg axis height
#declare WinX0  = CoreX0 + Leg;  #declare WinX1 = CoreX1 - Leg;
#declare WinY0  = CoreY0 + Leg;  #declare WinY1 = CoreY1 - Leg;

#declare Plate  = 0.5;                           // lamination thickness
#declare Sheet  = 0.8;                           // bracket sheet metal
#declare BrZ    = CoreZ + Sheet;                 // outer face of a bracket

// ---------------------------------------------------------------- materials

#declare M_Steel = material { texture {
  pigment {
    cells
    color_map { [0 rgb <0.045, 0.047, 0.052>] [1 rgb <0.10, 0.102, 0.11>] }
    scale <1000, 1000, Plate>
  }
  normal { gradient z 0.5 scallop_wave scale Plate }
  finish { ambient 0.10 diffuse 0.6 specular 0.35 roughness 0.03
           metallic 0.5 reflection { 0.05 0.10 metallic } }
} }

// bright zinc plating, a little mottled as plated sheet is
#declare M_Zinc = material { texture {
  pigment { bozo turbulence 0.3
            color_map { [0 rgb <0.54, 0.56, 0.59>] [1 rgb <0.62, 0.64, 0.66>] }
            scale 6 }
  normal { granite 0.012 scale 4 }
  finish { ambient 0.10 diffuse 0.55 specular 0.8 roughness 0.01
           metallic 0.6 brilliance 1.5 reflection { 0.25 0.45 metallic } }
} }

#declare M_Plastic = material { texture {
  pigment { rgb <0.035, 0.032, 0.03> }
  finish { ambient 0.10 diffuse 0.6 specular 0.4 roughness 0.02
           reflection 0.04 }
} }

// Enamelled copper; Pitch is the wire diameter, so the turns show.
#macro M_Copper(Pitch) material { texture {
  pigment { rgb <0.52, 0.16, 0.045> }
  normal { gradient x 0.9 scallop_wave scale Pitch }
  finish { ambient 0.06 diffuse 0.55 specular 1.2 roughness 0.006
           metallic 0.95 brilliance 2.0 reflection { 0.25 0.5 metallic } }
} } #end

#declare M_Tin = material { texture {
  pigment { rgb <0.80, 0.81, 0.82> }
  finish { ambient 0.08 diffuse 0.45 specular 0.9 roughness 0.004
           metallic 0.7 reflection { 0.35 0.5 metallic } }
} }

#declare M_Wire = material { texture {
  pigment { rgb <0.55, 0.17, 0.05> }
  finish { ambient 0.08 diffuse 0.5 specular 0.8 roughness 0.006
           metallic 0.8 reflection { 0.15 metallic } }
} }

// ---------------------------------------------------------------- core

#declare Core = difference {
  box { <CoreX0, CoreY0, -CoreZ>, <CoreX1, CoreY1, CoreZ> }
  box { <WinX0, WinY0, -CoreZ - 1>, <WinX1, CY - Leg, CoreZ + 1> }
  box { <WinX0, CY + Leg, -CoreZ - 1>, <WinX1, WinY1, CoreZ + 1> }
  // joint between the E legs and the I bar
  box { <WinX1 - 0.06, CoreY0 - 1, -CoreZ - 1>, <WinX1 + 0.06, CoreY1 + 1, CoreZ + 1> }
  material { M_Steel }
}

// ---------------------------------------------------------------- bobbins

#declare FlT   = 1.2;                    // flange thickness
#declare WindY = 17;                     // winding half height about CY
#declare WindZ = 20.5;                   // winding half depth

#macro Bobbin(X0, X1, Pitch, Tags)
  union {
    // flanges: fill the window inside the core, wider outside it
    #for (S, 0, 1)
      #local FX = (S ? X1 - FlT : X0);
      object { RBox(<FX, WinY0 + 0.4, -WindZ - 1.6>, <FX + FlT, WinY1 - 0.4, WindZ + 1.6>, 0.35)
               material { M_Plastic } }
    #end
    // winding
    object {
      // slightly full faces, as a real winding has
      superellipsoid { <0.65, 0.05> scale <WindZ, WindY, (X1 - X0) / 2 - FlT>
                       rotate 90 * y translate <(X0 + X1) / 2, CY, 0> }
      M_Copper(Pitch)
    }
    // terminal block at the front top, joining the two flanges
    object { RBox(<X0, WinY1 - 3.2, -WindZ - 4.6>, <X1, WinY1 - 0.4, -WindZ + 0.8>, 0.4)
             material { M_Plastic } }
    // solder tags
    #for (T, 0, Tags - 1)
      #local TX = X0 + (X1 - X0) * (T + 0.5) / Tags;
      #local TZ = -WindZ - 2.2;
      union {
        difference {
          union {
            box { <TX - 0.9, WinY1 - 1, TZ - 0.2>, <TX + 0.9, WinY1 + 6.2, TZ + 0.2> }
            cylinder { <TX, WinY1 + 6.2, TZ - 0.2>, <TX, WinY1 + 6.2, TZ + 0.2>, 0.9 }
          }
          cylinder { <TX, WinY1 + 5.6, TZ - 1>, <TX, WinY1 + 5.6, TZ + 1>, 0.45 }
        }
        // solder fillet where the tag leaves the block
        sphere { 0, 1 scale <1.1, 0.5, 0.7> translate <TX, WinY1 - 0.3, TZ> }
        material { M_Tin }
      }
    #end
  }
#end

#declare GapX  = 0.6;
#declare Bob1X0 = WinX0 + 0.4;  #declare Bob1X1 = -GapX / 2;
#declare Bob2X0 = GapX / 2;     #declare Bob2X1 = WinX1 - 0.4;

// lead wires from the top of the winding, wrapped through the tag holes
#macro Lead(TX)
  #local TZ = -WindZ - 2.2;
  #local WR = 0.3;
  sphere_sweep {
    b_spline 6,
    <TX + 0.6, WinY1 - 7,   -WindZ + 0.6>, WR,
    <TX + 0.6, WinY1 - 5,   -WindZ - 0.2>, WR,
    <TX + 0.5, WinY1 - 3.6, -WindZ - 1.0>, WR,
    <TX + 0.3, WinY1 - 3.4, -WindZ - 5.2>, WR,
    <TX,       WinY1 + 5.6, TZ - 0.6>, WR,
    <TX,       WinY1 + 6.4, TZ + 0.6>, WR
    material { M_Wire }
  }
#end

// ---------------------------------------------------------------- brackets

#declare BrX  = CoreX1 + Sheet;          // outer x of the side lips
#declare FootX = 41;                     // feet reach this far sideways
#declare FootZ = 9;                      // foot depth from the plate
#declare Lip  = 4.5;                     // lips bent over top and sides
#declare Hole = 1.9;

// Front bracket; the back one is its mirror image.
#declare Bracket = union {
  difference {
    union {
      // face plate; widened at the bottom into the feet
      prism {
        linear_sweep linear_spline CoreZ, CoreZ + Sheet, 9,
        <-BrX, CoreY1 + Sheet>, <BrX, CoreY1 + Sheet>, <BrX, 14>,
        <FootX, 4>, <FootX, 0>, <-FootX, 0>, <-FootX, 4>, <-BrX, 14>,
        <-BrX, CoreY1 + Sheet>
        rotate -90 * x
      }
      // top lip
      box { <-BrX, CoreY1, -BrZ>, <BrX, CoreY1 + Sheet, -BrZ + Lip> }
      // side lips
      box { <CoreX1, CoreY0 + 12, -BrZ>, <BrX, CoreY1 + Sheet, -BrZ + Lip> }
      box { <-BrX, CoreY0 + 12, -BrZ>, <CoreX0, CoreY1 + Sheet, -BrZ + Lip> }
      // rounded bends
      cylinder { <-BrX, CoreY1, -CoreZ>, <BrX, CoreY1, -CoreZ>, Sheet }
      cylinder { <BrX - Sheet, CoreY0 + 12, -CoreZ>, <BrX - Sheet, CoreY1, -CoreZ>, Sheet }
      cylinder { <-BrX + Sheet, CoreY0 + 12, -CoreZ>, <-BrX + Sheet, CoreY1, -CoreZ>, Sheet }
      // feet bent forward
      object { RBox(<-FootX, 0, -BrZ - FootZ>, <FootX, Sheet, -BrZ + 0.3>, 0.25) }
      cylinder { <-FootX, Sheet, -BrZ>, <FootX, Sheet, -BrZ>, Sheet }
    }
    // the winding comes through here
    box { <WinX0 - 0.2, WinY0 - 0.2, -BrZ - 2>, <WinX1 + 0.2, WinY1 + 0.2, -CoreZ + 0.5> }
    // leave room between the feet under the bobbins
    object { RBox(<WinX0 + 2, -1, -BrZ - FootZ - 1>, <WinX1 - 2, 2, -BrZ - 2.5>, 0.5) }
    // mounting holes
    cylinder { <-FootX + 4.5, -1, -BrZ - FootZ / 2 - 1>, <-FootX + 4.5, 2, -BrZ - FootZ / 2 - 1>, Hole }
    cylinder { < FootX - 4.5, -1, -BrZ - FootZ / 2 - 1>, < FootX - 4.5, 2, -BrZ - FootZ / 2 - 1>, Hole }
  }
  // clamping screws through the corners of the stack
  #for (I, 0, 1) #for (J, 0, 1)
    union {
      cylinder { <0, 0, 0>, <0, 0, -1.3>, 2.4 }
      sphere { 0, 2.4 scale <1, 1, 0.35> translate <0, 0, -1.3> }
      translate <(I ? 1 : -1) * (CoreX1 - Leg / 2), (J ? CoreY1 - Leg / 2 : CoreY0 + Leg / 2 + 1), -BrZ>
    }
  #end #end
  material { M_Zinc }
}

// ---------------------------------------------------------------- assembly

#declare Transformer = union {
  object { Core }
  object { Bracket }
  object { Bracket scale <1, 1, -1> }
  object { Bobbin(Bob1X0, Bob1X1, 0.6, 4) }    // primary: fine wire
  object { Bobbin(Bob2X0, Bob2X1, 1.25, 4) }   // secondary: heavy wire
  Lead(Bob1X0 + (Bob1X1 - Bob1X0) * 0.125)
  Lead(Bob1X0 + (Bob1X1 - Bob1X0) * 0.875)
  Lead(Bob2X0 + (Bob2X1 - Bob2X0) * 0.125)
  Lead(Bob2X0 + (Bob2X1 - Bob2X0) * 0.375)
  Lead(Bob2X0 + (Bob2X1 - Bob2X0) * 0.875)
}

// ---------------------------------------------------------------- setting

background { rgb 1 }

// The transformer and the ground are lit apart: the transformer by a key, a
// fill and a rim light, the ground by one broad light from straight above, so
// the ground stays white and only darkens in a soft shadow under the feet.
#declare Key = light_source { <-70, 260, -110> rgb 1.25
  fade_distance 260 fade_power 2
  area_light <110, 0, 0>, <0, 0, 110>, 9, 9 adaptive 1 circular orient }

light_group {
  object { Transformer rotate -32 * y }
  light_source { Key }
  // fill from the right front, no shadow
  light_source { <240, 80, -170> rgb 0.35 shadowless }
  // rim from behind and above
  light_source { <80, 200, 260> rgb 0.45
    area_light <40, 0, 0>, <0, 40, 0>, 5, 5 adaptive 1 circular orient }
  global_lights off
}

light_group {
  plane { y, 0
    texture { pigment { rgb 1 } finish { ambient 0 emission 0.42 diffuse 0.72 } }
  }
  // broad light straight above: a soft shadow gathered under the feet
  light_source { <-20, 320, 30> rgb 1.0
    area_light <170, 0, 0>, <0, 0, 170>, 33, 33 adaptive 2 circular orient }
  global_lights off
}

// dark and light surroundings seen only in reflections, so metal has contrast
box { <-500, -50, 300>, <500, 400, 310> no_image no_shadow
      texture { pigment { rgb 0.06 } finish { ambient 0 emission 1 diffuse 0 } } }
box { <-500, -50, -500>, <500, 400, -490> no_image no_shadow
      texture { pigment { gradient y color_map { [0 rgb 0.9] [0.3 rgb 0.15] [1 rgb 0.05] } scale 300 }
                finish { ambient 0 emission 1 diffuse 0 } } }
box { <-460, -50, -500>, <-450, 400, 500> no_image no_shadow
      texture { pigment { rgb 0.2 } finish { ambient 0 emission 1 diffuse 0 } } }

camera {
  perspective
  location <0, 165, -170>
  look_at  <0, 19, 0>
  angle 26
  right x
  up y
}
