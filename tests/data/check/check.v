// The design of the constraints check tests: a clock, a reset, a four-bit bus in and out,
// and a core instance holding the registers, so that names have a hierarchy.
module core (
    input  wire       clk,
    input  wire       rst,
    input  wire [3:0] d,
    output reg  [3:0] r_state
);
    (* keep *) wire [3:0] mix = r_state ^ d;
    always @(posedge clk)
        if (rst)
            r_state <= 4'b0;
        else
            r_state <= mix;
endmodule

module check (
    input  wire       clk,
    input  wire       rst,
    input  wire [3:0] din,
    output wire [3:0] dout
);
    core u_core (.clk(clk), .rst(rst), .d(din), .r_state(dout));
endmodule
